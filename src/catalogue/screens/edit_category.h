// The category editor page: the name under the catalogue name rule, the picture, and "Update
// Category", which saves and closes the page. The phone page (EditCategoryM) is this editor drawn
// for a narrow window.
#pragma once

#include "catalogue/category_forms.h"

#include <QString>
#include <QWidget>

class LabelledLineEdit;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace kv {

class CataloguePictureView;
class CustomUploadImageWidget;
class Route;

class EditCategory : public QWidget {
    Q_OBJECT
public:
    // The category's "id", "cate_name" and "cate_image" (empty when it has none).
    EditCategory(QString categoryId, QString name, QString pictureName, QWidget* parent = nullptr);

    // Pushes the editor as a page over the context's route stack.
    static Route* open(QWidget* context, const QString& categoryId, const QString& name,
                       const QString& pictureName);

    const CategoryEditor& editor() const { return m_editor; }
    bool isRunning() const { return m_running; }

protected:
    // Which window the editor is drawn for: the phone picks its picture through the phone's
    // picture sheet and names the category, not a variant, when the name is refused.
    enum class Layout { Desktop, Phone };
    EditCategory(Layout drawnFor, QString categoryId, QString name, QString pictureName,
                 QWidget* parent);

private:
    void redrawPicture();
    void pickPicture();
    void save();

    Layout m_layout;
    CategoryEditor m_editor;
    LabelledLineEdit* m_name;
    QLabel* m_error;
    QStackedWidget* m_pictureArea;
    CustomUploadImageWidget* m_upload;
    CataloguePictureView* m_preview;
    QPushButton* m_update;
    bool m_running = false;
    bool m_picking = false;
};

} // namespace kv
