// The busy state screens show in place of their content while a request runs.
#pragma once

class QWidget;

class CommonLoader {
public:
    // A new centred, turning busy animation; the caller owns it.
    static QWidget* commonLoader(QWidget* parent = nullptr);
};
