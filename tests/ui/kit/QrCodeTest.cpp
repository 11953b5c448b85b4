/*
 * Checks that qrCodeImage gives no image for an empty text, an invalid colour or a zero width, and
 * otherwise one of exactly the requested size. Square pictures are decoded again and must return
 * their input text.
 */
#include "ui/kit/QrCode.h"

#include "support/DecodeQr.h"

#include <gtest/gtest.h>

using namespace quorvel;

TEST(QrCode, Image)
{
    EXPECT_FALSE(qrCodeImage("", Qt::black, Qt::white, 200, 200).has_value());
    EXPECT_FALSE(qrCodeImage("x", QColor(), Qt::white, 200, 200).has_value());
    EXPECT_FALSE(qrCodeImage("x", Qt::black, Qt::white, 0, 200).has_value());

    // The picture reads back as exactly the text it was made of, from the shortest to a long one.
    for (const QString& text : {QStringLiteral("x"), QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94"),
                                QStringLiteral("7EcDhSYGxXyscszYEp35KHN8vvw3svAuLKTzXwCFLtV"), QString(120, QLatin1Char('a'))}) {
        const auto image = qrCodeImage(text, Qt::black, Qt::white, 200, 200);
        ASSERT_TRUE(image.has_value()) << text.toStdString();
        EXPECT_EQ(image->size(), QSize(200, 200));
        EXPECT_EQ(test::decodeQr(*image), text) << text.toStdString();
    }
    // The size need not be square: 300 by 120 is kept as asked.
    const auto wide = qrCodeImage("x", Qt::red, Qt::blue, 300, 120);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->size(), QSize(300, 120));
}
