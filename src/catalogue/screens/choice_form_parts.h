// What the choice-group forms share, in a dialog or a sheet: the title line with its close
// picture, a labelled field with its error line, the outlined "Add More" and the option chips.
#pragma once

#include <QLabel>
#include <QString>

#include <functional>
#include <optional>

class LabelledLineEdit;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QScrollArea;
class QWidget;

namespace kv {

class TextFieldModel;

namespace choiceparts {

// A group's name on one line, cut with an ellipsis when the row is too narrow; the whole name is
// its tooltip.
class ElidedChoiceName : public QLabel {
public:
    explicit ElidedChoiceName(const QString& name, QWidget* parent = nullptr);
    QString fullName() const { return m_name; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_name;
};

// "Edit Choices" / "Add Choices" at the start, the close picture (closeName) at the end.
QLayout* titleLine(const QString& title, const QString& titleName, const QString& closeName,
                   std::function<void()> onClose);

struct Field {
    QWidget* box;           // the field over its error line
    LabelledLineEdit* edit; // bound to the model
    QLabel* error;          // hidden while there is no error
};
Field field(const QString& label, const QString& objectName, TextFieldModel& model);
// Shows the error under the field, or hides the line.
void showError(const Field& field, const std::optional<QString>& error);

QPushButton* outlinedButton(const QString& label, const QString& objectName);
// The line of a field and the button beside it (two thirds and one third), the button level with
// the field's outline.
QLayout* fieldWithButton(const Field& field, QPushButton* button);

// A horizontally scrolling strip of chips, height points high.
struct Strip {
    QScrollArea* area;
    QHBoxLayout* chips;
};
Strip strip(const QString& objectName, int height);
// The strip's chips anew: one per text, named prefix + "Chip" + position, with its delete
// picture (prefix + "ChipDelete" + position) running onDelete(position). Hidden when empty.
void fillStrip(const Strip& strip, const QString& prefix, const QStringList& texts,
               const std::function<void(int position)>& onDelete);

// Places an open form again after its content grew or shrank (an error line, the chip strip):
// a sheet at the foot of the window, a dialog in its middle, as the route stack first placed it.
void refit(QWidget* panel, bool sheet);

} // namespace choiceparts
} // namespace kv
