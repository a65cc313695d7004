// What the category forms do without their widgets: the name rule of the edit forms, the address
// of a stored picture, the new-category sequence and the category editor's picture states and
// save.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace kv {

class GeneralHelper;
class TextFieldModel;

class CategoryForms {
public:
    // The name rule of the category and variant edit forms: the error text, or nothing when the
    // name is ASCII letters, digits and blanks and not blank alone.
    static std::optional<QString> validateCatalogueName(const std::optional<QString>& text);
    static QString invalidNameText() { return QStringLiteral("Enter Valid Variant Name*"); }

    // A picture name as the server stores it: empty and "null" mean no picture, and so does the
    // blank that a failed upload leaves.
    static bool isPictureName(const QString& name);
    // The first back end's "/CategoryImages/" + the name as one path segment; empty for no
    // picture or when that back end's address is not set.
    static QUrl categoryImageUrl(const QString& pictureName);

    static QString emptyNameText() { return QStringLiteral("Please Enter Category Name..!!"); }

    enum class AddOutcome {
        Refused,          // the name is blank: nothing sent, nothing emptied
        Stopped,          // a request failed on its way; the name stays in the field
        Added,            // without a picture
        AddedWithPicture, // added, uploaded and written again with the picture's name
        PictureNotStored, // added, but the upload gave no picture name: no second write
    };
    // The new-category form's "Add Category": add with the trimmed name, then with a picture:
    // upload it and write the category again with the name the upload gave. Empties the name
    // field when the category was added.
    static QCoro::Task<AddOutcome> addCategory(GeneralHelper& helper, TextFieldModel& nameField,
                                               std::optional<QString> picturePath);
};

// The category editor without its page: the category it opened for, the picture states and the
// save.
class CategoryEditor {
public:
    enum class PictureState { Stored, None, Removed, New };

    CategoryEditor(QString categoryId, QString name, QString storedPicture);

    QString categoryId() const { return m_categoryId; }
    QString initialName() const { return m_name; }
    QString storedPicture() const { return m_storedPicture; }
    QString pickedPath() const { return m_pickedPath; }
    bool pictureChanged() const { return m_pictureChanged; }
    PictureState pictureState() const;

    // The delete icon over the picture shown (stored or newly picked).
    void removePicture();
    // The picture dialog's answer; nothing picked leaves every state as it was.
    void takePicked(const std::optional<QString>& path);

    // The picture name the update carries when no new picture goes with it.
    QString keptPictureName() const;

    enum class SaveOutcome { Refused, Saved, Stopped };
    // "Update Category": the name rule, then the picture upload when one was picked, then the
    // update with the description "null" and the name exactly as typed. Refused: nothing sent;
    // Stopped: a request could not be sent (the page stays); Saved: the page closes.
    QCoro::Task<SaveOutcome> save(GeneralHelper& helper, QString name) const;

private:
    QString m_categoryId;
    QString m_name;
    QString m_storedPicture;
    QString m_pickedPath;
    bool m_pictureChanged = false;
};

} // namespace kv
