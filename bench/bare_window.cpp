// The smallest Qt Widgets program with a window the calculator's size: the yardstick the
// calculator's start-up time and memory are compared with.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Пустое окно для сравнения"), &window));
    window.resize(384, 567);
    window.show();
    return QApplication::exec();
}
