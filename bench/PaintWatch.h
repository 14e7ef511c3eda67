#pragma once

#include <QEvent>
#include <QObject>

namespace bench {

/// Tells whether a widget it filters was painted since painted was last cleared.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(o, e);
    }
};

} // namespace bench
