/*
 * Builds the main window for each test, shows it and waits until it is exposed and active, so that
 * tests can send keys and read pixels at once. Helpers give access to the form, its surface and
 * its drawn image.
 */
#pragma once

#include "controls/ColorResolve.h"
#include "controls/ControlAccessibility.h"
#include "forms/FormSurface.h"
#include "Principale.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The real main window, built from its definition and shown at its place.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static runs the installation once per process, before the first form is built.
        static const bool accessibilityInstalled = (InstallControlAccessibility(), true);
        (void)accessibilityInstalled;
        form_ = std::make_unique<TForm1>(reference_);
        form_->ShowDesigned(Qt::WindowNoState);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    TForm1& Form() { return *form_; }
    FormSurface& Surface() { return *Form().findChild<FormSurface*>(); }

    // The client area as it is drawn now.
    QImage Snapshot() { return Form().grab().toImage(); }

    QColor Resolved(TColor color) { return ToQColor(color, Form().palette()); }

    // Declared before form_, so it is destroyed after the form that was given it.
    TForm1* reference_ = nullptr;

private:
    std::unique_ptr<TForm1> form_;
};
