// Picking one picture file: the operating system's open-file dialog for one file with the filter
// "Images". Tests install a picker that answers from a preset list.
#pragma once

#include "foundation/async_task.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace kv {

class ImageFilePicker {
public:
    virtual ~ImageFilePicker() = default;
    // The chosen local file path, or nullopt when the chooser was closed without a file.
    virtual QCoro::Task<std::optional<QString>> pickImage(QWidget* parent) = 0;

    // The picker in use: the system one unless a test installed its own.
    static ImageFilePicker& current();
    static void install(std::unique_ptr<ImageFilePicker> picker);
    // The system picker again.
    static void reset();
};

} // namespace kv
