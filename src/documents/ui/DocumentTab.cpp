/*
 * Builds a page whose editor, owned by the page, fills it without margins.
 */
#include "documents/ui/DocumentTab.h"

#include <QVBoxLayout>

DocumentTab::DocumentTab(QWidget* parent) : QWidget(parent), m_editor(new ScintillaEditor(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
}
