#include "catalogue/screens/tutorial_video_view.h"

namespace kv {

namespace {
TutorialVideoView::Factory& tutorialVideoFactory() {
    static TutorialVideoView::Factory factory;
    return factory;
}
} // namespace

TutorialVideoView::TutorialVideoView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tutorialVideo"));
    setMinimumHeight(180);
}

QWidget* TutorialVideoView::make(QWidget* parent) {
    if (tutorialVideoFactory()) return tutorialVideoFactory()(parent);
    return new TutorialVideoView(parent);
}

void TutorialVideoView::setFactory(Factory factory) {
    tutorialVideoFactory() = std::move(factory);
}

} // namespace kv
