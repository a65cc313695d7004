// The category dialogs' runs on screen: the catalogue run of the category tests with a window
// holding a route stack and a white page, a toast clock, the test picture picker, and helpers
// that find what a person sees and tap it.
#pragma once

#include "catalogue/category_run_fixture.h"

#include "catalogue/image_file_picker.h"
#include "foundation/screens/kit_fonts.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/requests_answered.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace catdlgtest {

struct CatalogueScreens : CatalogueRun {
    kvtest::PageWindow pageWindow;
    QWidget* page = nullptr;
    kv::PresetImageFilePicker* picker = nullptr;

    CatalogueScreens() {
        // The stored picture of "Pizza", as the first back end serves it.
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(QColor(0xC6, 0x3D, 0x2F));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        backend.setAnswer(t("/CategoryImages/pizza 1.jpg"),
                          Answer::bytes(png, QByteArrayLiteral("image/png")));
    }
    ~CatalogueScreens() {
        pageWindow.close();
        kv::ImageFilePicker::reset();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    // The test picker answers the next picks from this list.
    void presetPicks(QList<std::optional<QString>> answers) {
        auto preset = std::make_unique<kv::PresetImageFilePicker>(std::move(answers));
        picker = preset.get();
        kv::ImageFilePicker::install(std::move(preset));
    }

    QWidget* show(QSize size = kvtest::desktopWindow,
                  Qt::LayoutDirection direction = Qt::LeftToRight) {
        // As the application does for Arabic: the whole application lays out right to left.
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        QApplication::setLayoutDirection(direction);
        pageWindow.build();
        page = new QWidget;
        page->setObjectName(t("testPage"));
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, QColor(0xF2, 0xF6, 0xF6));
        page->setPalette(palette);
        auto* pageLayout = new QVBoxLayout(page);
        auto* heading = new QLabel(direction == Qt::RightToLeft ? t("المنتجات") : t("Products"));
        heading->setFont(KitFonts::poppins(22, 600));
        pageLayout->addWidget(heading);
        pageLayout->addStretch(1);
        navigator()->push(page);
        pageWindow.stage(size, direction);
        pageWindow.addToasts();
        return page;
    }
    QWidget* window() const { return pageWindow.widget(); }
    kv::Navigator* navigator() const { return pageWindow.navigator(); }

    void settle() { kvtest::settle(3); }
    // Lets every banner asked for so far show and gives their messages.
    QStringList takeBanners() { return pageWindow.takeMessages(); }
    // Waits until the back end has answered everything sent so far.
    void answered() { kvtest::answered(); }

    template <typename T = QWidget> T* shown(const QString& name) const {
        return pageWindow.shown<T>(name);
    }
    template <typename T = QWidget> T* shown(const char* name) const { return shown<T>(t(name)); }
    QString textOf(const char* name) const {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : t("<none>");
    }
    void tap(const char* name) {
        QWidget* target = shown(name);
        QVERIFY2(target, name);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    }
    QAbstractButton* buttonLabelled(const QString& label) const {
        return pageWindow.buttonLabelled(label);
    }
    // The object names of the routes on the stack, bottom first.
    QStringList routeNames() const { return pageWindow.routeNames(); }
    void tapOutside() {
        pageWindow.tapBarrier();
        settle();
    }
    // Saves the window as that snapshot and checks the named card lies whole inside it.
    void saveDialogSnapshot(const QString& fileName, const char* dialogName) {
        settle();
        const auto saved = kvtest::saveSnapshot(window(), fileName);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(QFileInfo(saved.value()).size() > 0);
        QWidget* dialog = shown(dialogName);
        QVERIFY(dialog);
        const QRect card(dialog->mapTo(window(), QPoint()), dialog->size());
        QVERIFY(window()->rect().contains(card));
    }
};

} // namespace catdlgtest
