/*
 * Runs the add and edit sequences for a category, in which a picture is uploaded first and its
 * name is then written with the category. The requests go through GeneralHelper, which answers
 * with a Status and keeps the resulting id and picture name for reading afterwards. CategoryEditor
 * holds the picture choice between opening and saving, and save turns that choice into the name it
 * sends.
 */
#include "catalogue/category_forms.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "foundation/text_field_model.h"

#include <QDebug>
#include <QRegularExpression>

namespace kv {

// An absent text fails like an empty one. The pattern alone would accept "   ", hence the trimmed
// test.
std::optional<QString> CategoryForms::validateCatalogueName(const std::optional<QString>& text) {
    static const QRegularExpression allowed(QStringLiteral("^[a-zA-Z0-9 ]+$"));
    if (!text || !allowed.match(*text).hasMatch() || text->trimmed().isEmpty())
        return invalidNameText();
    return std::nullopt;
}

bool CategoryForms::isPictureName(const QString& name) {
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed != u"null";
}

QUrl CategoryForms::categoryImageUrl(const QString& pictureName) {
    // pictureAddress takes a JSON value, so the name is wrapped as a JSON string; its nullopt
    // becomes an empty address.
    const nlohmann::ordered_json name = pictureName.toStdString();
    return CatalogueRecords::pictureAddress(QStringLiteral("CategoryImages"), name)
        .value_or(QUrl());
}

// The helper and the name field are used again after the waits, so the caller must keep both alive
// until the task ends.
QCoro::Task<CategoryForms::AddOutcome>
CategoryForms::addCategory(GeneralHelper& helper, TextFieldModel& nameField,
                           std::optional<QString> picturePath) {
    // Copied once, so typing during the requests cannot make the second write differ from the add.
    const QString name = nameField.text().trimmed();
    if (name.isEmpty()) co_return AddOutcome::Refused;

    auto add = helper.addCategoryData(name);
    const Status added = co_await std::move(add);
    if (!added) {
        qDebug() << "AddCategory: the category was not added:" << added.errorMessage();
        co_return AddOutcome::Stopped;
    }
    AddOutcome outcome = AddOutcome::Added;
    if (picturePath) {
        const QString path = *picturePath;
        auto upload = helper.uploadCategoryImage(path);
        const Status uploaded = co_await std::move(upload);
        if (!uploaded) {
            qDebug() << "AddCategory: the picture was not uploaded:" << uploaded.errorMessage();
            co_return AddOutcome::Stopped;
        }
        // Success of the upload request does not prove that a picture was stored; only the name
        // left in the helper tells that.
        const QString pictureName = helper.categoryImageName();
        if (isPictureName(pictureName)) {
            const QString categoryId = helper.lastCategoryId();
            const QString description;
            auto update = helper.updateCategoryData(name, description, categoryId, pictureName);
            const Status updated = co_await std::move(update);
            if (!updated) {
                qDebug() << "AddCategory: the picture name was not stored:"
                         << updated.errorMessage();
                co_return AddOutcome::Stopped;
            }
            outcome = AddOutcome::AddedWithPicture;
        } else {
            // The upload failed: its blank is no file name, and writing it would only replace
            // the "null" the add stored with something worse.
            outcome = AddOutcome::PictureNotStored;
        }
    }
    // Reached by the outcomes in which the add and any later request went through; the Stopped
    // returns leave the typed name in place.
    nameField.clear();
    co_return outcome;
}

CategoryEditor::CategoryEditor(QString categoryId, QString name, QString storedPicture)
    : m_categoryId(std::move(categoryId)), m_name(std::move(name)),
      m_storedPicture(std::move(storedPicture)) {}

// The state is worked out from the flag and the two names, not stored. With the flag set, a picked
// path means New and an empty one Removed; without it, only the stored name counts.
CategoryEditor::PictureState CategoryEditor::pictureState() const {
    if (m_pictureChanged) return m_pickedPath.isEmpty() ? PictureState::Removed : PictureState::New;
    return m_storedPicture.isEmpty() ? PictureState::None : PictureState::Stored;
}

// Removing a new picture undoes the change instead of marking a removal, so the stored one shows
// again. With "a.png" stored: remove gives Removed, a pick gives New, and another remove gives
// Stored with "a.png".
void CategoryEditor::removePicture() {
    switch (pictureState()) {
    case PictureState::Stored:
        m_pickedPath.clear();
        m_pictureChanged = true;
        break;
    case PictureState::New:
        m_pickedPath.clear();
        m_pictureChanged = false;
        break;
    case PictureState::None:
    case PictureState::Removed:
        break;
    }
}

void CategoryEditor::takePicked(const std::optional<QString>& path) {
    if (!path || path->isEmpty()) return;
    const PictureState state = pictureState();
    // A picture that is showing has to be removed before another is taken; until then a pick is
    // ignored.
    if (state != PictureState::None && state != PictureState::Removed) return;
    m_pickedPath = *path;
    m_pictureChanged = true;
}

// Empty for Removed and for New alike; in the second case save puts the uploaded name in its
// place.
QString CategoryEditor::keptPictureName() const {
    return m_pictureChanged ? QString() : m_storedPicture;
}

QCoro::Task<CategoryEditor::SaveOutcome> CategoryEditor::save(GeneralHelper& helper,
                                                              QString name) const {
    // The validator answers with an error text, so a value here means the name is refused.
    if (CategoryForms::validateCatalogueName(name)) co_return SaveOutcome::Refused;
    // The page may close while a request runs: nothing of this object is read after the first
    // wait.
    const QString categoryId = m_categoryId;
    const QString pickedPath = m_pickedPath;
    QString pictureName = keptPictureName();
    const QString storedPicture = m_storedPicture;
    const QString description = QStringLiteral("null");
    // Only the New state has a picked path. The others go straight to the update, with the stored
    // name or, after a removal, an empty one.
    if (!pickedPath.isEmpty()) {
        auto upload = helper.updateCategoryImage(categoryId, pickedPath);
        const Status uploaded = co_await std::move(upload);
        if (!uploaded) {
            qDebug() << "EditCategory: the picture was not uploaded:" << uploaded.errorMessage();
            co_return SaveOutcome::Stopped;
        }
        // A refused upload leaves a blank in place of a file name. The new picture is not on
        // the server, so the category keeps the one it had, even where the old one was removed
        // to make room for it: a failed upload never erases a stored picture.
        const QString uploadedName = helper.categoryImageName();
        // With "a.png" stored, removed and replaced by a pick whose upload comes back blank,
        // "a.png" is sent, not the empty name from keptPictureName.
        pictureName = CategoryForms::isPictureName(uploadedName) ? uploadedName : storedPicture;
    }
    auto update = helper.updateCategoryData(name, description, categoryId, pictureName);
    const Status updated = co_await std::move(update);
    if (!updated) {
        qDebug() << "EditCategory: the category was not saved:" << updated.errorMessage();
        co_return SaveOutcome::Stopped;
    }
    co_return SaveOutcome::Saved;
}

} // namespace kv
