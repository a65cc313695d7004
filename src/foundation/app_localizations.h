// The interface's message catalogue in four languages; each message is named by its English text.
#pragma once

#include "foundation/result.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

class QWidget;

namespace kv {

class AppLocalizationsDelegate;

// One catalogue per language. A catalogue holds no state: it only answers the constant texts of
// its language, so one shared object per language serves every screen.
class AppLocalizations {
public:
    static constexpr int messageCount = 239;

    // One row of a language's table: the message's name (its English text) and its text.
    struct Entry {
        QStringView english;
        QStringView text;
    };

    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations&) = delete;
    AppLocalizations& operator=(const AppLocalizations&) = delete;

    // The language code of this catalogue: "en", "hi", "gu" or "ar".
    virtual QString localeName() const = 0;

    // The text of the message named by its English text. An unknown name is a programming error:
    // it asserts in debug builds, and release builds show the name itself rather than nothing.
    QString text(QStringView english) const;
    QString add() const { return text(u"Add"); }
    QString name() const { return text(u"Name"); }

    // The names of this catalogue's messages, in the catalogue's (alphabetical) order.
    QStringList messageNames() const;
    static bool hasMessage(QStringView english);

    // The catalogue of the current root; English until a root has set its locale. The widget
    // names the asking screen; every screen shares the one root, so it does not change the answer.
    static const AppLocalizations* of(const QWidget* widget = nullptr);
    // Called by the root when it is built with its locale code. A code no catalogue supports
    // selects English, the first supported language, and answers false.
    static bool setCurrentLocale(QStringView code);

    static bool isRightToLeft(QStringView code);
    static QStringList supportedLanguageCodes();
    static const AppLocalizationsDelegate& delegate();

    // The language's table, row for row in the order of the English table.
    virtual std::span<const Entry> entries() const = 0;

protected:
    AppLocalizations() = default;
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    AppLocalizationsEn() = default;
    QString localeName() const override;
    std::span<const Entry> entries() const override;
};

class AppLocalizationsHi final : public AppLocalizations {
public:
    AppLocalizationsHi() = default;
    QString localeName() const override;
    std::span<const Entry> entries() const override;
};

class AppLocalizationsGu final : public AppLocalizations {
public:
    AppLocalizationsGu() = default;
    QString localeName() const override;
    std::span<const Entry> entries() const override;
};

class AppLocalizationsAr final : public AppLocalizations {
public:
    AppLocalizationsAr() = default;
    QString localeName() const override;
    std::span<const Entry> entries() const override;
};

// Chooses the catalogue by the locale's language code ("ar", "en", "gu", "hi"); any other code is
// an error naming the locale. The catalogues live for the whole run.
Result<const AppLocalizations*> lookupAppLocalizations(const QLocale& locale);
// The same by a locale code such as "hi" or "ar_SA"; only its language part counts.
Result<const AppLocalizations*> lookupAppLocalizations(QStringView code);

// What the root registers to obtain the catalogue of its locale.
class AppLocalizationsDelegate {
public:
    bool isSupported(const QLocale& locale) const;
    // Already complete: catalogues need no loading.
    Result<const AppLocalizations*> load(const QLocale& locale) const;
    // A new catalogue comes only with a new root, never by reloading.
    bool shouldReload(const AppLocalizationsDelegate& old) const {
        Q_UNUSED(old);
        return false;
    }
};

// The current language's text of an English message, for screens that are not told their widget.
inline QString l10n(QStringView english) {
    return AppLocalizations::of()->text(english);
}

} // namespace kv
