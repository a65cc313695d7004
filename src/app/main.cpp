#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::puts("Kavrello POS: nothing to show yet.");
    return 0;
}
