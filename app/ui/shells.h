#pragma once
// Windows whose content is built elsewhere in the program: each exists from start-up with its
// class name and title so the window set is complete, and is filled in by its own subsystem.
#include <QDialog>

namespace umbrix {

class Tgraph1 : public QDialog {
    Q_OBJECT
public:
    explicit Tgraph1(QWidget* parent = nullptr);
};

class Tgraph2 : public QDialog {
    Q_OBJECT
public:
    explicit Tgraph2(QWidget* parent = nullptr);
};

}  // namespace umbrix
