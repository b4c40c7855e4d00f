#pragma once

#include <QSize>
#include <QWidget>

#include <gtest/gtest.h>

// The area a 1024 x 768 screen leaves beside a 64-pixel desktop panel, and what a window manager's
// frame (borders and title bar) adds around a window.
inline constexpr QSize SMALL_SCREEN_AREA(960, 704);
inline constexpr QSize FRAME_ALLOWANCE(4, 32);

// The window as it stands, and the smallest it can be made, fit that area with their frame.
inline void ExpectFitsASmallScreenBesideAPanel(const QWidget &window)
{
    EXPECT_LE(window.width() + FRAME_ALLOWANCE.width(), SMALL_SCREEN_AREA.width()) << window.width();
    EXPECT_LE(window.height() + FRAME_ALLOWANCE.height(), SMALL_SCREEN_AREA.height()) << window.height();
    const QSize smallest = window.minimumSize();
    EXPECT_LE(smallest.width() + FRAME_ALLOWANCE.width(), SMALL_SCREEN_AREA.width()) << smallest.width();
    EXPECT_LE(smallest.height() + FRAME_ALLOWANCE.height(), SMALL_SCREEN_AREA.height()) << smallest.height();
}
