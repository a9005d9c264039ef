// Including this header gives a window test program its one QApplication,
// on the offscreen platform unless the environment names another. The
// application is made before the first test and destroyed after the last
// one, before the program's static objects go (Qt's clean-up needs them).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

class OffscreenAppEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[21] = "kestrix_window_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline testing::Environment* const kOffscreenAppEnvironment =
    testing::AddGlobalTestEnvironment(new OffscreenAppEnvironment);
