// The picture-source dialog every catalogue form picks a picture through, and the dotted upload
// box that stands where a form has no picture yet.
#pragma once

#include "catalogue/screens/custom_upload_image_widget.h"
#include "foundation/async_task.h"

#include <QString>
#include <QWidget>

#include <optional>

class QToolButton;
class QVBoxLayout;

namespace kv {

class ImageFilePicker;

class SelectImageDialog {
public:
    // The picked local file path, or nullopt when nothing was picked (a cancel or a close).
    static QCoro::Task<std::optional<QString>> showSelectImageDialog(QWidget* context);
    // The last file picked through this dialog in the run (nullopt after a cancelled chooser).
    static std::optional<QString> lastPicked();
    // The dialog's one picker, made at its first use: the operating system's open-file dialog
    // unless a test installed its own (ImageFilePicker::install).
    static ImageFilePicker& picker();

    // The object names of the chooser's parts, so the dialog and the phone sheet keep their own.
    struct ChooserNames {
        QString title, close, gallery, search;
    };
    // The chooser as the dialog and the phone sheet show it, added to layout: "Select Image
    // from" with its close icon (returned; the caller closes its own route with it), then the
    // "From Gallery" and "From Search" cards. "From Gallery" asks picker() for one file, stores
    // the answer in last and closes the holder's own route with the path; a cancelled chooser
    // leaves it open, and taps while the chooser is open are ignored. Cards that fill share the
    // whole row; otherwise each stays at most 180 wide, centred.
    static QToolButton* addChooser(QWidget* holder, QVBoxLayout* layout, const ChooserNames& names,
                                   std::optional<QString>* last, bool cardsFill);
};

} // namespace kv
