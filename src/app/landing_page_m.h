// The phone start page: shows, in its own place, the page the sign-in flags call for.
#pragma once

#include "app/landing_page.h"

namespace kv {

// Phone: DashBoardPageM, AdminPanelM, HomePageM, LoginScreenM.
class LandingPageM : public LandingComponent {
    Q_OBJECT
public:
    explicit LandingPageM(QWidget* parent = nullptr);

protected:
    QWidget* makePage(LandingChoice choice) override;
};

} // namespace kv
