// The update flow of CustomAlertDialog: the two prompts, the installer download and the dialog
// that tells where the installer is.
#include "foundation/screens/custom_alert_dialog.h"

#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/error_reporting.h"
#include "foundation/installer_download.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/rich_paragraph.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/wrapped_text.h"

#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace kv {
namespace {

// Used off phones; on a phone the buttons share the row by stretch instead.
constexpr int buttonWidth = 157;
// Two buttons of 157 and the gap of 16 between them make 330, so the texts get the same width as
// the pair of buttons below them.
constexpr int columnWidth = 2 * buttonWidth + 16;

// The paragraph is drawn as three runs. The middle one, the version in the brand colour, is built
// in showUpdatePrompt, so just the first and third are kept here.
struct PromptTexts {
    QString heading;
    QString firstRun;
    QString thirdRun;
    QString lastLine;
};

PromptTexts forcedTexts() {
    return {QStringLiteral("Update Required:"),
            QStringLiteral("We Have Launched a new and Improved"), QStringLiteral("Please"),
            QStringLiteral("Update the app For later Experience.")};
}

PromptTexts optionalTexts() {
    return {QStringLiteral("New Update Available!"), QStringLiteral("We've Released a new"),
            QStringLiteral("for Kavrello POS! Tap to"),
            QStringLiteral("update and enjoy the latest features and improvements.")};
}

// Widgets of an open prompt that the download flow changes.
struct PromptParts {
    // The prompt can be destroyed while the download is awaited. A QPointer turns null then, so
    // test these before use after a wait.
    QPointer<AlertDialogPanel> panel;
    QPointer<QPushButton> updateNow;
    QPointer<QWidget> busy;
};

// Runs before the download and again after a failed one. Disabling the button keeps a second tap
// from starting another download from the same prompt. Each part is tested on its own, since the
// prompt may have gone in the meantime.
void setBusy(const PromptParts& parts, bool busy) {
    if (parts.updateNow) parts.updateNow->setEnabled(!busy);
    if (parts.busy) parts.busy->setVisible(busy);
    if (parts.panel) {
        parts.panel->updateGeometry();
        // The navigator places a dialog by its hint; a changed hint needs a new placement.
        if (Navigator* navigator = Navigator::of(parts.panel)) {
            const QSize hint = parts.panel->sizeHint();
            // Centres the panel at its new hint: in a navigator 1000 wide, a hint of 600 puts the
            // left edge at (1000 - 600) / 2 = 200.
            parts.panel->setGeometry((navigator->width() - hint.width()) / 2,
                                     (navigator->height() - hint.height()) / 2, hint.width(),
                                     hint.height());
        }
    }
}

// "Update Now": the prompt stays, its button turned into a spinner, until the download ends.
// Only a finished download forgets "softwareUpdate" and replaces the prompt by the dialog that
// names the file; a failed one is told, and the prompt offers the download again.
QCoro::Task<> runUpdateNow(CustomAlertDialog dialog, PromptParts parts) {
    // Looked up before the wait, because a panel that is gone afterwards could no longer lead to
    // its navigator. Both parameters are taken by value, so they live in the coroutine frame, and
    // the copied dialog still shares its fields with the caller's.
    QPointer<Navigator> navigator = Navigator::of(parts.panel);
    setBusy(parts, true);
    // The event loop runs during this wait, so the panel, its widgets and the navigator may all
    // have gone when control returns.
    const Result<QString> written = co_await dialog.update();
    if (written) {
        AppPref::removeUpdate();
        if (parts.panel) Navigator::closeOwnRoute(parts.panel);
        // The prompt is closed by now, so the navigator serves as context for the next dialog.
        // That dialog reads the path update() has put in the shared fields. With the navigator
        // gone too, the flow ends without a dialog.
        if (navigator) dialog.updateSuccessfully(navigator);
        co_return;
    }
    ErrorReporting::report(written.errorMessage());
    setBusy(parts, false);
    // If the prompt has gone, the toast is shown over the navigator; if both have, the failure is
    // still reported above but no toast appears.
    QWidget* context = parts.panel ? static_cast<QWidget*>(parts.panel) : navigator.data();
    if (context)
        CustomToast().showFailedCustomToast(context, CustomAlertDialog::downloadFailedMessage());
}

// Builds both prompts; forced picks the texts and the object name and leaves out "Later". The
// layout is chosen once from the context, and a later resize does not rearrange an open prompt.
Route* showUpdatePrompt(const CustomAlertDialog& dialog, QWidget* context, const QString& version,
                        bool forced) {
    const CustomColors colors;
    const PromptTexts texts = forced ? forcedTexts() : optionalTexts();
    const bool phone = Responsive::isMobile(context);

    auto* panel = new AlertDialogPanel;
    panel->setObjectName(forced ? QStringLiteral("forceUpdateAlertDialog")
                                : QStringLiteral("softUpdateAlertDialog"));
    // On a phone the picture goes above the texts: beside them it leaves the texts no room.
    QBoxLayout* row = phone ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(0);
    auto* picture = new SvgPicture(QStringLiteral(":/assets/updateIcon.svg"),
                                   phone ? QSize(72, 72) : QSize(120, 120));
    picture->setObjectName(QStringLiteral("updatePromptPicture"));
    row->addWidget(picture, 0, phone ? Qt::AlignHCenter : Qt::AlignVCenter);
    row->addSpacing(phone ? 16 : 38);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* heading =
        new WrappedText(texts.heading, KitFonts::poppins(18, 600), Qt::black, columnWidth);
    heading->setObjectName(QStringLiteral("updatePromptHeading"));
    column->addWidget(heading);
    column->addSpacing(10);
    // The version run carries its own spaces, as the neighbouring runs have none at the joins:
    // "2.1" becomes " Version: 2.1 ".
    auto* paragraph = new RichParagraph(
        {{texts.firstRun, Qt::black},
         {QStringLiteral(" Version: ") + version + QStringLiteral(" "), colors.primaryColor},
         {texts.thirdRun, Qt::black}},
        KitFonts::poppins(13, 500), columnWidth);
    paragraph->setObjectName(QStringLiteral("updatePromptParagraph"));
    column->addWidget(paragraph);
    auto* lastLine =
        new WrappedText(texts.lastLine, KitFonts::poppins(13, 500), Qt::black, columnWidth);
    lastLine->setObjectName(QStringLiteral("updatePromptLastLine"));
    column->addWidget(lastLine);
    column->addSpacing(20);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    QPushButton* updateNow = AlertDialogPanel::actionButton(
        QStringLiteral("Update Now"), colors.primaryColor, Qt::white, 4, 13, 500);
    updateNow->setObjectName(QStringLiteral("updatePromptUpdateNow"));
    if (!phone) updateNow->setFixedWidth(buttonWidth);
    // On a phone the stretch of 1 lets the buttons divide the row equally; elsewhere they keep
    // their fixed width and take no stretch.
    buttons->addWidget(updateNow, phone ? 1 : 0);
    // Stays null in the forced prompt, which is why it is tested again before its click is
    // connected.
    QPushButton* later = nullptr;
    if (!forced) {
        buttons->addSpacing(16);
        later = AlertDialogPanel::actionButton(QStringLiteral("Later"), Qt::white,
                                               colors.primaryColor, 4, 13, 500, Qt::black);
        later->setObjectName(QStringLiteral("updatePromptLater"));
        if (!phone) later->setFixedWidth(buttonWidth);
        buttons->addWidget(later, phone ? 1 : 0);
    }
    // Takes up the spare width so the fixed buttons stay at the left, in line with the texts.
    if (!phone) buttons->addStretch(1);
    column->addLayout(buttons);

    auto* busy = new QWidget;
    busy->setObjectName(QStringLiteral("updatePromptBusy"));
    auto* busyRow = new QHBoxLayout(busy);
    busyRow->setContentsMargins(0, 12, 0, 0);
    busyRow->addWidget(new BusySpinner(20, colors.primaryColor));
    busyRow->addSpacing(8);
    auto* busyText = new WrappedText(CustomAlertDialog::downloadingMessage(),
                                     KitFonts::poppins(13, 500), colors.slateColor, 200);
    busyRow->addWidget(busyText, 1);
    // Hidden explicitly, so showing the panel does not reveal it and the layout gives it no room
    // until setBusy shows it.
    busy->hide();
    column->addWidget(busy);

    row->addLayout(column, 1);
    panel->setContentLayout(row);

    // Built once all three widgets exist; the click handler copies it, and the copies go on
    // tracking the same widgets.
    const PromptParts parts{panel, updateNow, busy};
    // The panel is the connection's context, so the handler goes with it. The returned task is
    // dropped on purpose-free terms: a QCoro task starts at once and runs on without its handle.
    QObject::connect(updateNow, &QPushButton::clicked, panel,
                     [dialog, parts] { runUpdateNow(dialog, parts); });
    if (later)
        QObject::connect(later, &QPushButton::clicked, panel, [panel] {
            AppPref::setSoftwareUpdate();
            // Comes last, as it closes the route the panel itself belongs to.
            Navigator::closeOwnRoute(panel);
        });
    return AlertDialogPanel::open(context, panel, false);
}

} // namespace

QString CustomAlertDialog::downloadFailedMessage() {
    return QStringLiteral("The update could not be downloaded. Please try again.");
}

QString CustomAlertDialog::downloadingMessage() {
    return QStringLiteral("Downloading the update...");
}

Route* CustomAlertDialog::showForceUpdateAlertdialog(QWidget* context, const QString& version) {
    return showUpdatePrompt(*this, context, version, true);
}

Route* CustomAlertDialog::showSoftUpdateAlertDialog(QWidget* context, const QString& version) {
    return showUpdatePrompt(*this, context, version, false);
}

QCoro::Task<Result<QString>> CustomAlertDialog::update() {
    // Taken before the first wait: the object this was called on may be a temporary.
    const std::shared_ptr<Fields> fields = m_fields;
    const QString path = InstallerDownload::installerPath();
    // Set before the download is awaited, so installerFile() names the path while it runs and
    // after a failure as well. Whether the file was written is told by the returned result alone.
    fields->installerFile = path;
    qDebug().noquote() << QStringLiteral("path -> ") + QDir::toNativeSeparators(path);
    Result<QString> written = co_await InstallerDownload::download(path);
    if (written)
        qDebug().noquote() << "New version updated..!!";
    else
        qDebug().noquote() << written.errorMessage();
    // The result is passed on unchanged either way; the log lines above do not replace the
    // caller's own handling of a failure.
    co_return written;
}

Route* CustomAlertDialog::updateSuccessfully(QWidget* context) {
    const CustomColors colors;
    // The screen width less 128, held between 200 and 500: 1280 gives 1152 and so 500, 360 gives
    // 232, and 300 gives 172 and so 200.
    const int width = qMin(500, qMax(200, Responsive::screenSize(context).toSize().width() - 128));
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("updateSuccessfullyDialog"));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto* picture =
        new SvgPicture(QStringLiteral(":/assets/updateSuccessful.svg"), QSize(120, 120));
    picture->setObjectName(QStringLiteral("updateSuccessfullyPicture"));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    auto* title = new WrappedText(QStringLiteral("Update Successfully"), KitFonts::poppins(18, 800),
                                  Qt::black, width, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("updateSuccessfullyTitle"));
    column->addWidget(title);
    column->addSpacing(20);
    auto* advice = new WrappedText(QStringLiteral("Please go to selected path and install updated\n"
                                                  "version of Kavrello POS."),
                                   KitFonts::poppins(14, 600), Qt::black, width, Qt::AlignCenter);
    advice->setObjectName(QStringLiteral("updateSuccessfullyAdvice"));
    column->addWidget(advice);
    column->addSpacing(20);
    // Read from the shared fields, so this must be called on the object that ran update() or on a
    // copy of it. Where no download was started, the label is followed by an empty path.
    const QString file = QDir::toNativeSeparators(installerFile().value_or(QString()));
    auto* path = new RichParagraph(
        {{QStringLiteral("Selected Path : "), Qt::black}, {file, colors.primaryColor}},
        KitFonts::poppins(14, 400), width, Qt::AlignCenter);
    path->setObjectName(QStringLiteral("updateSuccessfullyPath"));
    column->addWidget(path);
    panel->setContentLayout(column);
    return AlertDialogPanel::open(context, panel, false);
}

} // namespace kv
