/*
 * Checks the phone number field, its country picker and the image loaded from an address, using
 * typed keys and files in temporary folders. The phone tests share a small window helper, type
 * into the number edit and compare the number, the error text and the last changed signal. The
 * image tests set a file address, let the event loop run until loading ends, and then look at the
 * state and the pixels. Kept pictures are shared between image objects, so the last test depends
 * on its order of loading, deleting the file and forgetting.
 */
#include "foundation/screens/country_picker.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/network_image.h"
#include "foundation/screens/phone_number_field.h"
#include "support/event_turns.h"
#include "support/snapshot/snapshot.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

using kvtest::t;

// Holds a staged window with one phone field in it. The layout gives the field to the window, so
// the raw pointer is valid exactly as long as this struct lives and must not be deleted by a test.
struct PhoneWindow {
    QWidget window;
    PhoneNumberField* field;
    explicit PhoneWindow(const QString& country) {
        auto* layout = new QVBoxLayout(&window);
        field = new PhoneNumberField(t("Mobile No"), country);
        layout->addWidget(field);
        layout->addStretch();
        kvtest::stage(&window, kvtest::desktopWindow, Qt::LeftToRight);
        // Focus is set once the window is staged, so typing starts in the number edit as it would
        // for a person.
        field->numberEdit()->setFocus();
    }
};

} // namespace

class KitInputsTest : public QObject {
    Q_OBJECT
private slots:
    // The rows are for India, where ten digits are valid. "98a76b54c32d10" loses its four letters
    // and leaves 9876543210; the twelve digits of "987654321099" are cut after the tenth. An
    // emptied field gets a different message from one that is too short.
    void phoneChecksWhileTyping_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("error");
        QTest::newRow("nine digits")
            << t("987654321") << 0 << t("987654321") << t("Invalid Mobile Number");
        QTest::newRow("ten digits") << t("9876543210") << 0 << t("9876543210") << QString();
        QTest::newRow("letters refused")
            << t("98a76b54c32d10") << 0 << t("9876543210") << QString();
        QTest::newRow("no more than ten") << t("987654321099") << 0 << t("9876543210") << QString();
        QTest::newRow("emptied") << t("98") << 2 << QString() << t("Enter Valid Number");
    }
    void phoneChecksWhileTyping() {
        QFETCH(QString, typed);
        QFETCH(int, backspaces);
        QFETCH(QString, number);
        QFETCH(QString, error);
        PhoneWindow w(t("IN"));
        // Created after the field is built, so it records just the signals caused by the typing
        // below.
        QSignalSpy changed(w.field, &PhoneNumberField::changed);
        QTest::keyClicks(w.field->numberEdit(), typed);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(w.field->numberEdit(), Qt::Key_Backspace);
        QCOMPARE(w.field->number(), number);
        QCOMPARE(w.field->errorText(), error);
        // The number of signals differs between rows, so the count is only required to be above
        // zero and the last one is compared. Its argument arrives as a QVariant and is unpacked to
        // a PhoneNumber.
        QVERIFY(changed.count() > 0);
        const auto last = changed.last().first().value<PhoneNumber>();
        QCOMPARE(last.dialCode, t("+91"));
        QCOMPARE(last.countryCode, t("IN"));
        QCOMPARE(last.number, number);
    }

    void phoneFilledByCallerShowsNoMessage() {
        PhoneWindow w(t("null"));
        QCOMPARE(w.field->country().code, t("IN")); // unknown code: India
        // Three digits are too few for India, and typing them would bring up a message; setting
        // them from code must not.
        w.field->setNumber(t("123"));
        QCOMPARE(w.field->errorText(), QString());
    }

    void phoneCountryPicker() {
        PhoneWindow w(t("IN"));
        w.field->setSearchHint(t("Search country"));
        QTest::keyClicks(w.field->numberEdit(), t("501234567"));
        QCOMPARE(w.field->errorText(), t("Invalid Mobile Number"));
        // Starts after the digits were typed, so the count of 1 below belongs to the change of
        // country alone.
        QSignalSpy changed(w.field, &PhoneNumberField::changed);

        QTest::mouseClick(w.field->countryButton(), Qt::LeftButton);
        auto* picker = w.window.findChild<CountryPicker*>();
        QVERIFY(picker && picker->isOpen());
        QCOMPARE(picker->searchField()->placeholderText(), t("Search country"));
        QCOMPARE(picker->panel()->width(), 250);
        QTest::keyClicks(picker->searchField(), t("emir"));
        // The search must narrow the list to one country, because Return is then expected to
        // choose it without any arrow key.
        QCOMPARE(picker->listedCodes(), QStringList{t("AE")});
        QTest::keyClick(picker->searchField(), Qt::Key_Return);
        QVERIFY(!picker->isOpen());

        QCOMPARE(w.field->country().code, t("AE"));
        QCOMPARE(w.field->errorText(), QString()); // nine digits suit the Emirates
        QCOMPARE(changed.count(), 1);
        // The digits typed under India are kept and joined to the new dial code: +971 and
        // 501234567.
        QCOMPARE(changed.first().first().value<PhoneNumber>().completeNumber(), t("+971501234567"));
        QVERIFY(w.field->countryButton()->text().contains(t("+971")));
    }

    // The state travels as an int, so the enum needs no registration as a meta type. For "missing"
    // no file is written, while "not a picture" gets a file whose bytes are HTML.
    void networkImage_data() {
        QTest::addColumn<QString>("file"); // in a fresh folder; empty: no address at all
        QTest::addColumn<bool>("writeImage");
        QTest::addColumn<int>("state");
        QTest::newRow("picture") << t("tile.png") << true << int(NetworkImage::State::Loaded);
        QTest::newRow("missing") << t("gone.png") << false << int(NetworkImage::State::Failed);
        QTest::newRow("not a picture")
            << t("page.html") << false << int(NetworkImage::State::Failed);
        QTest::newRow("no address") << QString() << false << int(NetworkImage::State::Failed);
    }
    void networkImage() {
        QFETCH(QString, file);
        QFETCH(bool, writeImage);
        QFETCH(int, state);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        if (writeImage) {
            QImage image(8, 6, QImage::Format_RGB32);
            image.fill(Qt::red);
            // The .png ending of the path selects the format to write.
            QVERIFY(image.save(path));
        } else if (file.endsWith(t(".html"))) {
            QFile page(path);
            QVERIFY(page.open(QIODevice::WriteOnly));
            // The QFile closes and flushes at the end of this block, before the address is set.
            page.write("<html>Not found</html>");
        }
        NetworkImage picture;
        kvtest::stage(&picture, QSize(96, 96), Qt::LeftToRight);
        picture.setUrl(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
        // Loading finishes through the event loop, so the state is polled; a plain comparison here
        // could still see Loading.
        QTRY_VERIFY(picture.state() != NetworkImage::State::Loading);
        QCOMPARE(int(picture.state()), state);
        QCOMPARE(picture.image().isNull(), state != int(NetworkImage::State::Loaded));
        // What is on screen: the picture's red, or the placeholder's tile colour.
        const QColor middle = picture.grab().toImage().pixelColor(48, 48);
        QCOMPARE(middle == QColor(Qt::red), state == int(NetworkImage::State::Loaded));
    }

    // A new address replaces the one still loading; only the last one shows.
    void networkImageKeepsTheLastAddress() {
        QTemporaryDir dir;
        QImage red(4, 4, QImage::Format_RGB32), blue(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        QVERIFY(red.save(dir.filePath(t("red.png"))) && blue.save(dir.filePath(t("blue.png"))));
        NetworkImage picture;
        picture.setUrl(QUrl::fromLocalFile(dir.filePath(t("red.png"))));
        picture.setUrl(QUrl::fromLocalFile(dir.filePath(t("blue.png"))));
        QTRY_COMPARE(picture.state(), NetworkImage::State::Loaded);
        // Gives a late answer for the red picture time to arrive; without the wait, a stale load
        // that overwrites blue could go unnoticed.
        QTest::qWait(50);
        QCOMPARE(picture.image().pixelColor(0, 0), QColor(Qt::blue));
    }

    // An image that keeps pictures shows one loaded before at the same address at once, even
    // once the file is gone; an image that does not keep them asks again, and forgotten
    // pictures are asked for again too.
    void keptPicturesAreNotAskedForAgain() {
        QTemporaryDir dir;
        const QString path = dir.filePath(t("dish.png"));
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path));
        const QUrl address = QUrl::fromLocalFile(path);
        NetworkImage first;
        first.setKeepsPictures(true);
        first.setUrl(address);
        QTRY_COMPARE(first.state(), NetworkImage::State::Loaded);
        // Removed only after the first load has finished. From here on a Loaded state can come
        // only from the kept pictures, since reading the file again must fail.
        QVERIFY(QFile::remove(path));

        NetworkImage kept;
        kept.setKeepsPictures(true);
        kept.setUrl(address);
        // Compared without waiting, unlike the other loads: the event loop has not run since
        // setUrl, so the picture must be there at once.
        QCOMPARE(kept.state(), NetworkImage::State::Loaded);
        QCOMPARE(kept.image().pixelColor(0, 0), QColor(Qt::red));

        NetworkImage asking;
        asking.setUrl(address);
        QTRY_COMPARE(asking.state(), NetworkImage::State::Failed);

        // Static, so it clears what the first image stored even though that object is still alive.
        // The next image keeps pictures too and still has to fail.
        NetworkImage::forgetKeptPictures();
        NetworkImage afterForgetting;
        afterForgetting.setKeepsPictures(true);
        afterForgetting.setUrl(address);
        QTRY_COMPARE(afterForgetting.state(), NetworkImage::State::Failed);
    }
};

QTEST_MAIN(KitInputsTest)
#include "kit_inputs_test.moc"
