#include "documents/ui/Rname_P.h"

TRName::TRName(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RName"));
    setWindowTitle(QStringLiteral("Rename"));
}
