// The tutorial video view: with no address set it shows its still picture and makes no player;
// a test's factory stands in for it; full screen is announced for the page to follow.
#include "catalogue/screens/tutorial_video_view.h"
#include "foundation/settings.h"

#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTest>

using kv::TutorialVideoView;

class TutorialVideoViewTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        TutorialVideoView::setFactory({});
        kv::Settings::clearOverrides();
    }

    void stillPictureWithoutAnAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("unset") << QString();
        QTest::newRow("blank") << QStringLiteral("  ");
    }
    void stillPictureWithoutAnAddress() {
        QFETCH(QString, address);
        kv::Settings::setOverride(QString::fromLatin1(kv::Settings::TutorialVideoUrl), address);
        std::unique_ptr<QWidget> view(TutorialVideoView::make());
        auto* video = qobject_cast<TutorialVideoView*>(view.get());
        QVERIFY(video);
        QVERIFY(video->showsStill());
        QVERIFY(!video->findChild<QMediaPlayer*>());
        // The controls are looked up by object name, so renaming them in the view would let this
        // check pass without testing anything.
        QVERIFY(!video->findChild<QWidget*>(QStringLiteral("tutorialVideoControls")));
        // 16:9, whatever width the page gives it.
        QCOMPARE(video->heightForWidth(640), 360);
        const QImage shot = video->grab().toImage();
        QVERIFY(!shot.isNull());
    }

    void factoryStandsIn() {
        TutorialVideoView::setFactory([](QWidget* parent) {
            auto* stub = new QWidget(parent);
            stub->setObjectName(QStringLiteral("stub"));
            return stub;
        });
        std::unique_ptr<QWidget> stub(TutorialVideoView::make());
        QCOMPARE(stub->objectName(), QStringLiteral("stub"));
        TutorialVideoView::setFactory({});
        std::unique_ptr<QWidget> real(TutorialVideoView::make());
        QVERIFY(qobject_cast<TutorialVideoView*>(real.get()));
    }

    void fullScreenIsAnnounced() {
        TutorialVideoView view;
        QSignalSpy spy(&view, &TutorialVideoView::fullScreenChanged);
        view.setFullScreen(true);
        view.setFullScreen(true);
        view.setFullScreen(false);
        // Three calls give two signals: the second setFullScreen(true) changes nothing and must
        // stay silent.
        QCOMPARE(spy.size(), 2);
        QVERIFY(!view.fullScreen());
    }
};

QTEST_MAIN(TutorialVideoViewTest)
#include "tutorial_video_view_test.moc"
