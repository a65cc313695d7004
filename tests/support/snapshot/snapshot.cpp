/*
 * Shows a widget at a given size and direction, saves its picture as a PNG and then audits the
 * same widget tree for accessibility. snapshot() chains stage() and saveSnapshot(); a test that
 * has to act on the widget in between calls the two itself. snapshotName() and addSnapshotRows()
 * share one naming scheme, so a data row and its picture can carry the same name.
 */
#include "support/snapshot/snapshot.h"

#include "support/snapshot/accessibility_audit.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace kvtest {

QString snapshotFolder() {
    const QString base = qEnvironmentVariable("KV_TEST_BINARY_DIR");
    return (base.isEmpty() ? QDir::currentPath() : base) + QStringLiteral("/snapshots");
}

// The exposure wait's result is dropped on purpose: a window that is not reported as exposed in
// time still goes on to be grabbed.
void stage(QWidget* widget, QSize windowSize, Qt::LayoutDirection direction) {
    widget->setLayoutDirection(direction);
    widget->resize(windowSize);
    widget->show();
    (void)QTest::qWaitForWindowExposed(widget);
    QApplication::processEvents();
}

kv::Result<QString> saveSnapshot(QWidget* widget, const QString& name) {
    QString safe = name;
    for (QChar& c : safe)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-' && c != u'.')
            c = u'_';
    // The replacement keeps dots, so "a/b c" becomes "a_b_c" while "../x" becomes ".._x" and is
    // refused here, as is any other name with a leading dot.
    if (safe.isEmpty() || safe.startsWith(u'.'))
        return kv::Error{QStringLiteral("unusable snapshot name")};
    const QString folder = snapshotFolder();
    if (!QDir().mkpath(folder))
        return kv::Error{QStringLiteral("cannot make the snapshot folder ") + folder};
    QApplication::processEvents();
    const QPixmap picture = widget->grab();
    if (picture.isNull()) return kv::Error{QStringLiteral("the widget rendered nothing")};
    const QString path = folder + u'/' + safe + QStringLiteral(".png");
    if (!picture.save(path, "PNG")) return kv::Error{QStringLiteral("cannot write ") + path};
    // What the picture shows, an assistive tool must be able to read and drive.
    const QStringList problems = accessibilityProblems(widget);
    // The PNG is already written at this point, so a snapshot that fails the audit still leaves
    // its picture to look at.
    if (!problems.isEmpty()) {
        const QString message =
            safe + QStringLiteral(": what an assistive tool cannot read or drive:\n  ") +
            problems.join(QStringLiteral("\n  "));
        // Callers that only check the result still show what failed.
        qWarning().noquote() << message;
        return kv::Error{message};
    }
    return path;
}

kv::Result<QString> snapshot(QWidget* widget, const QString& name, QSize windowSize,
                             Qt::LayoutDirection direction) {
    stage(widget, windowSize, direction);
    return saveSnapshot(widget, name);
}

QString snapshotName(const QString& name, QSize windowSize, Qt::LayoutDirection direction) {
    // The cut lies between the two standard windows: 400 is a phone, 1280 a desktop, and exactly
    // 600 already counts as desktop.
    const bool phone = windowSize.width() < 600;
    return name + (phone ? QStringLiteral("-phone") : QStringLiteral("-desktop")) +
           (direction == Qt::RightToLeft ? QStringLiteral("-rtl") : QStringLiteral("-ltr"));
}

void addSnapshotRows(const QStringList& kinds) {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    // The direction travels as an int, so a test fetches an int and casts it back to
    // Qt::LayoutDirection.
    QTest::addColumn<int>("direction");
    for (const QString& kind : kinds)
        for (const QSize size : {desktopWindow, phoneWindow})
            for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                const QString name = snapshotName(kind, size, direction);
                QTest::newRow(name.toUtf8().constData()) << kind << size << int(direction);
            }
}

} // namespace kvtest
