/*
 * Checks the drawing of the hint balloon by looking at single pixels, and then the service that
 * decides between a balloon, an ordinary tooltip and nothing. The drawing test grabs the balloon
 * without showing it. The service test sends tooltip events to one button and switches the
 * settings between them, so each part starts from the state the part before has left.
 */
#include "platform/ui/BalloonHint.h"
#include "platform/ui/HintService.h"

#include <QHelpEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace {

// Not symmetric: the painted pixel goes first, because only its alpha is checked. Each channel may
// be off by up to 23, so 232 passes for 255 and 231 does not.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24 && a.alpha() > 200;
}

// Delivers the tooltip request directly, without moving the mouse or waiting for the usual hover
// delay.
void askForHint(QWidget* w) {
    QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &e);
}

} // namespace

class tst_HintService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void balloonIsACurvedYellowBodyWithPurpleShadowAndTail_data();
    void balloonIsACurvedYellowBodyWithPurpleShadowAndTail();
    void hintsShowAsBalloonsTooltipsOrNotAtAll();
};

void tst_HintService::balloonIsACurvedYellowBodyWithPurpleShadowAndTail_data() {
    QTest::addColumn<BalloonHint::Direction>("direction");
    // Both flags tell where the body lies as seen from the tip: down means below it, right means
    // to its right.
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("right");
    QTest::newRow("down left") << BalloonHint::Direction::DownLeft << true << false;
    QTest::newRow("down right") << BalloonHint::Direction::DownRight << true << true;
    QTest::newRow("up left") << BalloonHint::Direction::UpLeft << false << false;
    QTest::newRow("up right") << BalloonHint::Direction::UpRight << false << true;
}

void tst_HintService::balloonIsACurvedYellowBodyWithPurpleShadowAndTail() {
    QFETCH(BalloonHint::Direction, direction);
    QFETCH(bool, down);
    QFETCH(bool, right);
    BalloonHint b;
    b.setHint(QStringLiteral("Set Font For Main Edit Window, in the balloon that the hint "
                             "service draws, over several lines, so that its body stands tall "
                             "enough for the whole radius of its corners."),
              direction);
    const QImage img = b.grab().toImage();
    const QRect body = b.bodyRect();
    QCOMPARE(body.width(), 180);
    // Two corners of radius 36 need a body at least 72 high, which is what the long text provides.
    QCOMPARE(b.effectiveRadius(), 36);

    // The body is yellow away from its text, its corners are cut round, the shadow is purple.
    const QPoint inside(body.center().x(), body.top() + 3);
    QVERIFY(near(img.pixelColor(inside), QColor(255, 255, 0)));
    // With radius 36 the centre of the corner arc is 34 pixels away in both directions, about 48
    // in all, so this point is outside the curve. Widget coordinates serve as image pixels, which
    // assumes a device pixel ratio of 1.
    QCOMPARE(img.pixelColor(body.topLeft() + QPoint(2, 2)).alpha(), 0);
    QCOMPARE(img.pixelColor(body.bottomLeft() + QPoint(2, -2)).alpha(), 0);
    QVERIFY(near(img.pixelColor(body.right() + 2, body.center().y()), QColor(128, 0, 128)));

    // The tail stands on the side the direction says and points at the tip.
    const QPoint tip = b.tipOffset();
    QCOMPARE(tip.y() < body.top(), down);
    QCOMPARE(tip.x() < body.center().x(), right);
    // Steps from the tip into the tail: for down right that is 3 pixels right and 14 down, for up
    // left 3 left and 14 up.
    const QPoint towardsBody(tip.x() + (right ? 3 : -3), tip.y() + (down ? 14 : -14));
    QVERIFY(b.outline().contains(towardsBody));
    QVERIFY(img.pixelColor(towardsBody).alpha() > 200);
}

void tst_HintService::hintsShowAsBalloonsTooltipsOrNotAtAll() {
    HintService service;
    // Counts the calls to the provider, to show that a direction is asked for only when a balloon
    // really comes up.
    int asked = 0;
    service.setDirectionProvider([&asked] {
        ++asked;
        return BalloonHint::Direction::DownRight;
    });
    QPushButton button(QStringLiteral("Main"));
    button.setToolTip(QStringLiteral("Main Edit Window Font"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    service.setBalloonActive(true);
    service.setBalloonColor(QColor(0, 255, 255));
    askForHint(&button);
    QVERIFY(!QToolTip::isVisible());
    QTRY_VERIFY(service.balloon()->isVisible());
    QCOMPARE(asked, 1);
    QCOMPARE(service.balloon()->text(), QStringLiteral("Main Edit Window Font"));
    QCOMPARE(service.balloon()->direction(), BalloonHint::Direction::DownRight);
    const QImage img = service.balloon()->grab().toImage();
    const QRect body = service.balloon()->bodyRect();
    QVERIFY(near(img.pixelColor(body.center().x(), body.top() + 3), QColor(0, 255, 255)));
    // The balloon is placed by its tip, which must touch the point of the request, not by its top
    // left corner.
    QCOMPARE(service.balloon()->pos() + service.balloon()->tipOffset(),
             button.mapToGlobal(QPoint(5, 5)));

    service.setBalloonActive(false);
    QVERIFY(!service.balloon()->isVisible());
    askForHint(&button);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Main Edit Window Font"));

    // Outranks the balloon setting: switching the balloon on again below must not bring any hint
    // back.
    service.setHintsShown(false);
    QTRY_VERIFY(!QToolTip::isVisible());
    service.setBalloonActive(true);
    askForHint(&button);
    // A balloon need not come up at once, so checking without this wait could pass too early.
    QTest::qWait(HintService::kPause);
    QVERIFY(!QToolTip::isVisible());
    QVERIFY(!service.balloon()->isVisible());
    QCOMPARE(asked, 1);
}

QTEST_MAIN(tst_HintService)
#include "tst_HintService.moc"
