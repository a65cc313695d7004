// Renders a widget offscreen at a chosen window size and text direction into a PNG a person can
// open.
#pragma once

#include "foundation/result.h"

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace kvtest {

inline constexpr QSize desktopWindow{1280, 800};
inline constexpr QSize phoneWindow{400, 800};

// "$KV_TEST_BINARY_DIR/snapshots" (the test's build folder), else "./snapshots".
QString snapshotFolder();

// Makes the widget a shown top-level window of that size and direction and lets layout and
// painting settle. Widgets made inside it afterwards (toasts, routes) inherit the direction.
void stage(QWidget* widget, QSize windowSize, Qt::LayoutDirection direction);

// Grabs the widget as it is now and writes "<folder>/<name>.png"; returns the file's path.
// Characters outside [A-Za-z0-9_.-] in the name become "_", so a name stays one file. The shown
// tree is then read as an assistive tool reads it (accessibilityProblems); any fault fails the
// snapshot with the list.
kv::Result<QString> saveSnapshot(QWidget* widget, const QString& name);

// stage() then saveSnapshot().
kv::Result<QString> snapshot(QWidget* widget, const QString& name, QSize windowSize,
                             Qt::LayoutDirection direction);

// "name-desktop-ltr", "name-phone-rtl": the file name for a size and direction.
QString snapshotName(const QString& name, QSize windowSize, Qt::LayoutDirection direction);

// Fills a QTest data table with columns "kind" (QString), "size" (QSize) and "direction" (int):
// one row per kind at desktop and phone width, left to right and right to left, each row named
// by snapshotName().
void addSnapshotRows(const QStringList& kinds);

} // namespace kvtest
