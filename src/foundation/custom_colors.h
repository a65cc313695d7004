// The application's colour palette: fixed ARGB values every screen reads where it needs a colour.
#pragma once

#include <QColor>

// A screen makes one and reads the field it needs; nothing ever changes the values.
struct CustomColors {
    QColor primaryColor = QColor::fromRgba(0xFF0AA89E);
    QColor lightGreyColor = QColor::fromRgba(0xFFF1F1F1);
    QColor paleTealColor = QColor::fromRgba(0xFFEDF7F6);
    QColor paleBlueColor = QColor::fromRgba(0xFFEEF2FF);
    QColor slateColor = QColor::fromRgba(0xFF555A64);
    QColor disabledPrimaryColor = QColor::fromRgba(0xFFA7BBBA);
    QColor orangeColor = QColor::fromRgba(0xFFFF8551);
    QColor darkGreyColor = QColor::fromRgba(0xFF545454);
    QColor mutedGreyColor = QColor::fromRgba(0xFF808895);
    QColor fieldBorderColor = QColor::fromRgba(0xFFE9EFEF);
    QColor paleGreyColor = QColor::fromRgba(0xFFF2F6F6);
    QColor switchTrackColor = QColor::fromRgba(0xFFD3D3D4);
    QColor darkTealColor = QColor::fromRgba(0xFF054F4A);
    QColor doneGreenColor = QColor::fromRgba(0xFF37D17E);
    QColor pendingOrangeColor = QColor::fromRgba(0xFFFF8D5C);
    QColor paleBorderColor = QColor::fromRgba(0xFFE8ECF4);
    QColor cardBorderColor = QColor::fromRgba(0xFFD7E1E1);
    QColor disabledGreyColor = QColor::fromRgba(0xFFE6E9ED);
    QColor mintBackgroundColor = QColor::fromRgba(0xFFF2F8F7);
    QColor lightSlateColor = QColor::fromRgba(0xFFE6E9ED);
    QColor coralColor = QColor::fromRgba(0xFFFF8551);
    QColor amberColor = QColor::fromRgba(0xFFFFBA38);
    QColor skyBlueColor = QColor::fromRgba(0xFF38ABFF);
    QColor offWhiteColor = QColor::fromRgba(0xFFFAFAFA);
    QColor redOrangeColor = QColor::fromRgba(0xFFFF4400);
    QColor ownerCardColor = QColor::fromRgba(0xFFDBFFFD);
    QColor managerCardColor = QColor::fromRgba(0xFFFFF3D1);
    QColor cashierCardColor = QColor::fromRgba(0xFFF2E1FF);
    QColor waiterCardColor = QColor::fromRgba(0xFFFFE1E4);
    QColor inactiveGreyColor = QColor::fromRgba(0xFFD9D9D9);
    QColor placeOrderColor = QColor::fromRgba(0xFF00837A);
    QColor quickSettleColor = QColor::fromRgba(0xFF006266);
    QColor tileColor = QColor::fromRgba(0xFFEFF3F3);
    QColor tokenBlueColor = QColor::fromRgba(0xFF3668F4);
};

// The few standard Material Design shades the screens name besides the palette.
namespace MaterialColors {
inline constexpr QRgb green500 = 0xFF4CAF50;
inline constexpr QRgb red500 = 0xFFF44336;
inline constexpr QRgb teal500 = 0xFF009688;
} // namespace MaterialColors
