// The new-category form: its name (kept by the add-form state), a picture and "Add Category". It
// fills the products page's side pane, and opens as a page of its own from the category picker.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class LabelledLineEdit;
class QPushButton;
class QStackedWidget;

namespace kv {

class CataloguePictureView;
class CustomUploadImageWidget;
class Route;

class AddCategory : public QWidget {
    Q_OBJECT
public:
    explicit AddCategory(QWidget* parent = nullptr);

    // The form as a page over the context's route stack, with a back arrow that leaves it; the
    // route closes when the page is left.
    static Route* openAsPage(QWidget* context);

    std::optional<QString> pickedPicture() const { return m_picture; }
    bool isRunning() const { return m_running; }

private:
    void pickPicture();
    void setPicture(std::optional<QString> path);
    void addCategory();

    LabelledLineEdit* m_name;
    QStackedWidget* m_pictureArea;
    CustomUploadImageWidget* m_upload;
    CataloguePictureView* m_preview;
    QPushButton* m_add;
    std::optional<QString> m_picture;
    bool m_running = false;
    bool m_picking = false;
};

} // namespace kv
