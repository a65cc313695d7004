// Picking one picture file: the operating system's open-file dialog for one file with the filter
// "Images". Tests install a picker that answers from a preset list.
#pragma once

#include "foundation/async_task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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

    // The system chooser needs widgets, so the screens make it; until they have said how,
    // current() answers every pick with nothing.
    using Factory = std::function<std::unique_ptr<ImageFilePicker>()>;
    static void setSystemPickerFactory(Factory factory);

    // The one filter of the chooser: "Images (*.jpg *.jpeg *.png ...)".
    static QString imagesFilter();
};

// Answers each pick with the next entry of a preset list (nullopt: the chooser was cancelled),
// and with nullopt once the list is used up. Records how often it was asked.
class PresetImageFilePicker : public ImageFilePicker {
public:
    explicit PresetImageFilePicker(QList<std::optional<QString>> answers)
        : m_answers(std::move(answers)) {}

    QCoro::Task<std::optional<QString>> pickImage(QWidget* parent) override;
    int askedCount() const { return m_asked; }

private:
    QList<std::optional<QString>> m_answers;
    int m_asked = 0;
};

} // namespace kv
