// The application root: records version facts, fills missing settings and shows the landing of the
// present layout.
#pragma once

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace kv {

class Navigator;
class Route;

// Made once by start-up, and again by the language page, which puts a new root in place of its
// own route: every root runs its set-up and builds itself in the stored language, while the
// registry above it keeps every state object. Its home is the first route of its own navigator.
class MyApp : public QWidget {
    Q_OBJECT
public:
    // Runs the set-up at once. A root made with a parent builds at once too; one made without
    // builds when it is first shown, so the window's width decides the layout.
    explicit MyApp(QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("KavrelloPOS"); }
    static QColor primaryColor() { return QColor::fromRgba(0xFF0AA89E); }
    static QStringList supportedLocales();

    // Reads the language again and shows the landing of the present layout.
    void build();

    bool isBuilt() const { return m_built; }
    // The locale the root was last built with (a stored code no catalogue has gives "en").
    QString localeCode() const { return m_localeCode; }
    bool isPhoneLayout() const { return m_phone; }
    Navigator* navigator() const { return m_navigator; }
    // The landing component shown as the first route, while it is still there.
    QWidget* home() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initState();
    void writeMissingDefaults();
    void applyShell();
    bool ownsHome() const;

    Navigator* m_navigator;
    QPointer<Route> m_homeRoute;
    QString m_localeCode;
    bool m_built = false;
    bool m_phone = false;
};

} // namespace kv
