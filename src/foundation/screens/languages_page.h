// The language page: the four interface languages, a search over them, and the switch that
// rebuilds the application in the chosen one.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class CustomSquareCheckBox;

namespace kv {

// One row of the language page: a checkbox in the brand colour and the language's display name,
// its caption (a click on the name is a click on the box).
class LanguageCheckboxTile : public QWidget {
    Q_OBJECT
public:
    LanguageCheckboxTile(const QString& displayName, bool ticked,
                         std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    QString displayName() const { return m_displayName; }
    bool isTicked() const;
    CustomSquareCheckBox* checkBox() const { return m_checkBox; }

private:
    QString m_displayName;
    CustomSquareCheckBox* m_checkBox;
};

class LanguagesPage : public QWidget {
    Q_OBJECT
public:
    struct Language {
        QString displayName;
        QString code;
    };

    explicit LanguagesPage(QWidget* parent = nullptr);

    // "English", "Arabic - عربي", "Hindi - हिंदी", "Gujarati - ગુજરાતી", in that order.
    static QList<Language> languages();

    // Shows all four.
    void storeSelectedLanguageData();
    // Shows, in list order, the languages whose display name contains the text, ignoring case;
    // an empty text shows all four.
    void languageSearchFilter(const QString& text);

    QStringList shownLanguages() const;
    QString selectedLanguage() const { return m_selected; }
    QLineEdit* searchField() const { return m_search; }
    QList<LanguageCheckboxTile*> tiles() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuildList();
    void choose(const Language& language);
    void goBack();

    QList<Language> m_languages;
    QList<Language> m_shown;
    QString m_selected;
    QLineEdit* m_search;
    QAction* m_searchAction = nullptr;
    QVBoxLayout* m_list;
    QLabel* m_notFound;
};

} // namespace kv
