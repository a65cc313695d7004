// The picture-source dialog every catalogue form picks a picture through, and the dotted upload
// box that stands where a form has no picture yet.
#pragma once

#include "foundation/async_task.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace kv {

class SelectImageDialog {
public:
    // The picked local file path, or nullopt when nothing was picked (a cancel or a close).
    static QCoro::Task<std::optional<QString>> showSelectImageDialog(QWidget* context);
    // The last file picked through this dialog in the run.
    static std::optional<QString> lastPicked();
};

// The dotted box with the upload picture and its caption; clicked() when tapped.
class CustomUploadImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit CustomUploadImageWidget(QWidget* parent = nullptr);

signals:
    void clicked();
};

} // namespace kv
