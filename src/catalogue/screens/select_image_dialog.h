// The picture-source dialog every catalogue form picks a picture through, and the dotted upload
// box that stands where a form has no picture yet.
#pragma once

#include "catalogue/screens/custom_upload_image_widget.h"
#include "foundation/async_task.h"

#include <QString>
#include <QWidget>

#include <optional>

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
};

} // namespace kv
