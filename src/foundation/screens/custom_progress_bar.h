// The modal "please wait" dialog of long steps: a spinner and a text, closed by its caller.
#pragma once

#include "foundation/screens/overlay_route.h"

class QLabel;

class CustomProgressDialog : public OverlayRoute {
    Q_OBJECT
public:
    CustomProgressDialog(QWidget* context, const QString& text);
    QString text() const;

protected:
    void placePanel() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text;
};

class CustomProgressBar {
public:
    // Opens the dialog (half the window wide) and returns at once; it stays until the caller
    // closes it, or the user taps outside it.
    static CustomProgressDialog* showCustomProgressBar(QWidget* context, const QString& text);
};
