#include "ui/kit/QrCode.h"

#include <gtest/gtest.h>

using namespace quorvel;

TEST(QrCode, Image)
{
    EXPECT_FALSE(qrCodeImage("", Qt::black, Qt::white, 200, 200).has_value());
    EXPECT_FALSE(qrCodeImage("x", QColor(), Qt::white, 200, 200).has_value());
    const auto image = qrCodeImage("0x9858EfFD232B4033E47d90003D41EC34EcaEda94", Qt::black, Qt::white, 200, 200);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(200, 200));
    // A quiet-zone corner is light; the top-left finder pattern just inside it is dark.
    EXPECT_EQ(QColor(image->pixel(0, 0)), QColor(Qt::white));
    const int module = 200 / 31; // 29 modules (version 3) plus the quiet zone
    EXPECT_EQ(QColor(image->pixel(module + 2, module + 2)), QColor(Qt::black));
    const auto wide = qrCodeImage("x", Qt::red, Qt::blue, 300, 120);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->size(), QSize(300, 120));
}
