#include "history/order_time_text.h"

#include <QLocale>

namespace kv {
namespace {

// The writers store the time in the C locale, so only the C locale reads it back the same on a
// machine set to another language.
QString orderTimeShown(const QString& stored, QStringView pattern) {
    const QDateTime at = OrderTimeText::timeOf(stored);
    return at.isValid() ? QLocale::c().toString(at, pattern) : stored;
}

} // namespace

QDateTime OrderTimeText::timeOf(const QString& stored) {
    return QLocale::c().toDateTime(stored, QStringLiteral("dd MMM yyyy hh:mm AP"));
}

QString OrderTimeText::clockText(const QString& stored) {
    return orderTimeShown(stored, u"hh:mm AP");
}

QString OrderTimeText::dayAndClockText(const QString& stored) {
    return orderTimeShown(stored, u"dd/MM/yyyy hh:mm AP");
}

QString OrderTimeText::dayOverClockText(const QString& stored) {
    return orderTimeShown(stored, u"dd/MM/yyyy'\n'hh:mm AP");
}

} // namespace kv
