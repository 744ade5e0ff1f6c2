#pragma once
// The whole program, created and started as at start-up, working in a fresh folder of its own
// (settings files and dials land there), with the fake platform for everything blocking.
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/ui/program.h"
#include "windowkit/fake_platform.h"

namespace umbrix::test {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        program = std::make_unique<Program>(platform);
        program->Create();
        program->StartupSettings();
    }
    void TearDown() override {
        program.reset();
        QDir::setCurrent(oldDir);
    }

    AppState& app() { return program->App(); }
    DrawingWindow& form() { return *program->MainWindow(); }

    QTemporaryDir dir;
    QString oldDir;
    FakePlatform platform;
    std::unique_ptr<Program> program;
};

}  // namespace umbrix::test
