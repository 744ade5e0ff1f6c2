#pragma once
// Small helpers of the window tests: line files written from a table of records, and a lookup
// that names the element it could not find.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "files/line_file.h"

namespace umbrix::test {

inline std::string WriteRecords(const QTemporaryDir& dir, const QString& name,
                                const std::vector<LineRecord>& records) {
    const std::string path = dir.filePath(name).toStdString();
    WriteLineFile(path, records);
    return path;
}

template <class T>
T* Find(QObject* root, const char* name) {
    T* w = root->findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << T::staticMetaObject.className() << " '" << name << "' does not exist";
    return w;
}

// Columns of row y whose pixel has colour c.
inline std::vector<int> ColumnsOf(const QImage& img, int y, QRgb c) {
    std::vector<int> xs;
    for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) | 0xFF000000) == (c | 0xFF000000)) xs.push_back(x);
    return xs;
}
inline std::vector<int> RowsOf(const QImage& img, int x, QRgb c) {
    std::vector<int> ys;
    for (int y = 0; y < img.height(); ++y)
        if ((img.pixel(x, y) | 0xFF000000) == (c | 0xFF000000)) ys.push_back(y);
    return ys;
}
inline int CountColour(const QImage& img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) | 0xFF000000) == (c | 0xFF000000)) ++n;
    return n;
}

// Watches for real modal windows while a test types or clicks: every 10 ms it looks at the
// active modal window; a message box is recorded (text and icon) and closed with its default
// button, any other window is handed to `act` (which returns true once it dealt with it). It
// gives up after `seconds` without a window to deal with, so a window that never comes fails the
// test instead of hanging it; the count starts again at every window dealt with, so a loaded
// machine that takes long between two dialogs of one test does not leave the second one open.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<bool(QWidget*)> act = {}, int seconds = 10)
        : act_(std::move(act)), ticks_(seconds * 100), ticksLeft_(ticks_) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start();
    }
    struct Box {
        QString text;
        QMessageBox::Icon icon;
    };
    std::vector<Box> boxes;
    int handled = 0;

private:
    void Tick() {
        if (--ticksLeft_ <= 0) {
            timer_.stop();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back({box->text(), box->icon()});
            box->done(QMessageBox::Ok);
            ticksLeft_ = ticks_;
        } else if (act_ && act_(modal)) {
            ++handled;
            ticksLeft_ = ticks_;
        }
    }
    std::function<bool(QWidget*)> act_;
    int ticks_;
    int ticksLeft_;
    QTimer timer_;
};

}  // namespace umbrix::test
