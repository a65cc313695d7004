#include "catalogue/image_file_picker.h"

#include <QDebug>

namespace kv {

namespace {

// Stands in while no system chooser is known (a headless run): every pick finds nothing.
class PickerWithoutChooser : public ImageFilePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(QWidget*) override {
        qDebug() << "ImageFilePicker: no file chooser is available in this run";
        co_return std::nullopt;
    }
};

struct PickerSlot {
    ImageFilePicker::Factory systemFactory;
    std::unique_ptr<ImageFilePicker> picker;
    // Set for a picker that came through install(), so a later factory registration knows not to
    // drop it.
    bool installed = false;
};

PickerSlot& pickerSlot() {
    static PickerSlot slot;
    return slot;
}

} // namespace

ImageFilePicker& ImageFilePicker::current() {
    PickerSlot& slot = pickerSlot();
    if (!slot.picker) {
        if (slot.systemFactory) slot.picker = slot.systemFactory();
        // Also reached when the factory returns null, so the dereference below has an object.
        if (!slot.picker) slot.picker = std::make_unique<PickerWithoutChooser>();
    }
    // The slot keeps ownership: the reference dangles once the picker is replaced or reset.
    return *slot.picker;
}

void ImageFilePicker::install(std::unique_ptr<ImageFilePicker> picker) {
    PickerSlot& slot = pickerSlot();
    slot.picker = std::move(picker);
    // Installing null works like reset(): the next current() builds a picker again.
    slot.installed = slot.picker != nullptr;
}

void ImageFilePicker::reset() {
    PickerSlot& slot = pickerSlot();
    slot.picker.reset();
    slot.installed = false;
}

void ImageFilePicker::setSystemPickerFactory(Factory factory) {
    PickerSlot& slot = pickerSlot();
    slot.systemFactory = std::move(factory);
    // A test's picker stays; the stand-in gives way to the real chooser.
    if (!slot.installed) slot.picker.reset();
}

QString ImageFilePicker::imagesFilter() {
    return QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp *.webp *.gif *.tif *.tiff *.apng)");
}

QCoro::Task<std::optional<QString>> PresetImageFilePicker::pickImage(QWidget*) {
    ++m_asked;
    std::optional<QString> answer;
    if (!m_answers.isEmpty()) answer = m_answers.takeFirst();
    co_return answer;
}

} // namespace kv
