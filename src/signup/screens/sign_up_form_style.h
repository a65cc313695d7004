// The look the sign-up form's fields share: outlined boxes that turn red on an error, and the
// red line beneath them.
#pragma once

#include "foundation/screens/kit_fonts.h"

#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVariant>

namespace kv::signup_form {

inline QColor primary() {
    return QColor::fromRgba(0xFF0AA89E);
}
inline QColor errorRed() {
    return QColor::fromRgb(0xD3, 0x2F, 0x2F);
}

// The fixed English texts stand on the page's leading side, also when it runs right to left.
inline Qt::Alignment leading() {
    return Qt::AlignAbsolute | Qt::AlignVCenter |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

inline void styleEdit(QLineEdit* edit) {
    edit->setMinimumHeight(44);
    edit->setFont(KitFonts::poppins(13));
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #C9CDD2; border-radius: 6px; padding: 0 10px;"
                       " background: white; color: black; }"
                       "QLineEdit:focus { border: 1.5px solid #0AA89E; }"
                       "QLineEdit[error=\"true\"] { border: 1.5px solid #D32F2F; }"));
}

inline void setErrorState(QLineEdit* edit, bool error) {
    if (edit->property("error").toBool() == error) return;
    edit->setProperty("error", error);
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
}
inline bool isInErrorState(const QLineEdit* edit) {
    return edit->property("error").toBool();
}

inline QLabel* errorLine(const QString& name) {
    auto* line = new QLabel;
    line->setObjectName(name);
    line->setWordWrap(true);
    line->setAlignment(leading());
    line->setFont(KitFonts::poppins(11));
    line->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    line->hide();
    return line;
}

} // namespace kv::signup_form
