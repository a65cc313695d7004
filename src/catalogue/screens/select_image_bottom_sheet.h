// The phone layout's picture source: "From Gallery" asks the picture picker for one file, "From
// Search" is not offered yet. A cancelled chooser keeps the sheet open.
#pragma once

#include "foundation/async_task.h"

#include <QString>

#include <optional>

class QWidget;

namespace kv {

class ImageFilePicker;

class SelectImageBottomSheet {
public:
    // Opens the sheet and completes when it closes: the picked file's path, or nullopt when the
    // sheet was closed (its close icon, a tap outside) without a pick.
    static QCoro::Task<std::optional<QString>> showSelectImageBottomSheet(QWidget* context);
    // The last answer of the sheet's picker in this run (nullopt after a cancelled chooser).
    static std::optional<QString> lastPicked();
    // The sheet's picker, made at its first use: the system's open-file dialog unless a test
    // installed its own.
    static ImageFilePicker& picker();
};

} // namespace kv
