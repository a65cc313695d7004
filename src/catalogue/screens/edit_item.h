// The owner's full-page editor of one catalogue item: name, price, food type, category, picture,
// description, the variants it is sold in, its choice groups and, on request, its extras. Opened
// as a page with the item's id and its category's name and id; Save sends the update and closes
// the page. The phone page (EditItemM) is this editor drawn for a narrow window.
#pragma once

#include "catalogue/item_editor_state.h"
#include "foundation/async_task.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class CustomFormField;
class LabelledLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace kv {

class CataloguePictureView;
class GeneralHelper;

class EditItem : public QWidget {
    Q_OBJECT
public:
    EditItem(QString itemId, QString categoryName, QString categoryId, QWidget* parent = nullptr);

    ItemEditorState& state() { return *m_state; }
    bool isLoading() const { return m_state->loading(); }
    // The Save button's press.
    void save();

    // "/FoodItemImages/" of the first back end and the stored name as one path segment.
    static QUrl storedPictureUrl(const QString& fileName);

protected:
    // Which window the editor is drawn for: the phone layout narrows the form and opens the
    // phone's sheets in place of the desktop dialogs.
    enum class Layout { Desktop, Phone };
    EditItem(Layout layout, QString itemId, QString categoryName, QString categoryId,
             QWidget* parent);
    bool isPhone() const { return m_layout == Layout::Phone; }

    void mousePressEvent(QMouseEvent* event) override;

private:
    GeneralHelper& helper() const;
    QCoro::Task<> fetchData();
    QCoro::Task<> runSave();
    QCoro::Task<> pickCategory();
    QCoro::Task<> pickPicture();
    QCoro::Task<> switchOption(QString optionId, QString status);

    // Redraws the form from the state once the current event is handled, so no widget is
    // deleted inside its own signal.
    void scheduleRebuild();
    void rebuild();
    void showErrors();
    void dropFocus();
    void alignLabels(QWidget* root) const;

    QWidget* buildForm();
    QWidget* buildDetails();
    QWidget* buildPicture();
    QWidget* buildVariants();
    QWidget* buildChoices();
    QWidget* buildExtras();
    QWidget* buildExtraView(const ItemEditorState::Json& link, int at);
    QWidget* buildExtraEdit(int at);
    // The "Multiple Selection Option" tick with the two bound fields: on the desktop one line,
    // on the phone the fields side by side under the tick.
    void addExtraBounds(QVBoxLayout* card, QWidget* tick, QWidget* low, QWidget* high);
    // An extra link names a category of the shop's list, else the phone leaves it out.
    bool showsExtraLink(const ItemEditorState::Json& link) const;
    void openFoodTypePicker();
    QWidget* textField(LabelledLineEdit** edit, QLabel** error, const QString& name,
                       const QString& label, const QString& text, bool number);

    Layout m_layout;
    ItemEditorState* m_state;
    QStackedWidget* m_stack;
    QScrollArea* m_scroll;
    QPointer<QWidget> m_form;
    QPointer<CataloguePictureView> m_pictureView;
    bool m_rebuildPending = false;
    bool m_errorsShown = false;
    bool m_saveRunning = false;
    bool m_switchRunning = false;
    bool m_pickerOpen = false;

    // The fields of the form as it is drawn now.
    LabelledLineEdit* m_name = nullptr;
    LabelledLineEdit* m_price = nullptr;
    QLabel* m_nameError = nullptr;
    QLabel* m_priceError = nullptr;
    QHash<QString, QPointer<CustomFormField>> m_numberFields;
};

} // namespace kv
