// TGA reading: accepted layouts end as 24-bit BGR bottom-to-top; bad headers,
// short files and overrunning run-length packets are refused.
#include "TgaImage.h"

#include <QtTest>

#include <cstring>
#include <vector>

namespace {

// Field values for the 18-byte TGA header. The defaults describe an uncompressed 2 × 2, 24-bit
// true-colour image with no ID and no colour map.
struct Header
{
    uint8_t idLength = 0, cmType = 0, type = 2;
    uint16_t mapFirst = 0, mapLength = 0;
    uint8_t mapEntry = 0;
    uint16_t width = 2, height = 2;
    uint8_t depth = 24, descriptor = 0;
};

QByteArray header(const Header &h)
{
    // Bytes 8–11, the image origin, are never written and stay zero. The 16-bit fields are stored
    // low byte first.
    QByteArray b(18, '\0');
    auto put16 = [&b](int at, uint16_t v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    };
    b[0] = char(h.idLength);
    b[1] = char(h.cmType);
    b[2] = char(h.type);
    put16(3, h.mapFirst);
    put16(5, h.mapLength);
    b[7] = char(h.mapEntry);
    put16(12, h.width);
    put16(14, h.height);
    b[16] = char(h.depth);
    b[17] = char(h.descriptor);
    return b;
}

// The 2 x 2 test picture, bottom row first, as 24-bit BGR:
// bottom-left red, bottom-right green, top-left blue, top-right white.
const QByteArray kExpected = QByteArray::fromHex("0000ff"
                                                 "00ff00"
                                                 "ff0000"
                                                 "ffffff");

// Pixel bytes of that picture for a depth and row/column order.
QByteArray pixelsFor(int depth, bool topToBottom, bool rightToLeft)
{
    struct P
    {
        uint8_t b, g, r;
    };
    const P bottom[2] = {{0, 0, 255}, {0, 255, 0}};
    const P top[2] = {{255, 0, 0}, {255, 255, 255}};
    QByteArray out;
    for (int row = 0; row < 2; ++row) {
        // Row 0 is written first: it is the bottom row for bottom-to-top files and the top row
        // when topToBottom is set.
        const P *src = (row == 0) != topToBottom ? bottom : top;
        for (int col = 0; col < 2; ++col) {
            const P &p = src[rightToLeft ? 1 - col : col];
            out.append(char(p.b)).append(char(p.g)).append(char(p.r));
            // 32-bit pixels carry an alpha byte of 0x80. kExpected has none, so decoding must drop
            // it.
            if (depth == 32)
                out.append(char(0x80));
        }
    }
    return out;
}

// Run-length encodes pixels of bpp bytes, all as raw packets of one pixel
// except runs of equal neighbours.
QByteArray rle(const QByteArray &pixels, int bpp)
{
    QByteArray out;
    for (int i = 0; i < pixels.size(); i += bpp) {
        const QByteArray px = pixels.mid(i, bpp);
        int run = 1;
        // Equal neighbours join a run of at most 128 pixels, the most a 7-bit count minus one can
        // hold.
        while (i + run * bpp < pixels.size() && pixels.mid(i + run * bpp, bpp) == px && run < 128)
            ++run;
        if (run > 1) {
            // Run packet: the high bit set, the low 7 bits holding run − 1, then the pixel once.
            // For example, 3 equal pixels give 0x82.
            out.append(char(0x80 | (run - 1))).append(px);
            i += (run - 1) * bpp;
        } else {
            // Raw packet with count byte 0, meaning one literal pixel follows.
            out.append(char(0)).append(px);
        }
    }
    return out;
}

bool decode(const QByteArray &file, TgaImage &img, std::string *error = nullptr)
{
    // Hands the decoder the byte pointer and length of the array, and nothing more.
    return decodeTgaImage(reinterpret_cast<const uint8_t *>(file.constData()), size_t(file.size()), img, error);
}

QByteArray pixelsOf(const TgaImage &img)
{
    return QByteArray(reinterpret_cast<const char *>(img.pixels.data()), int(img.pixels.size()));
}

} // namespace

class TestTgaImage : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void refused_data();
    void refused();
    void colourMapped();
    void sixteenBitAndGrey();
    void hugeDeclaredImageIsRefusedWithoutAllocating();
    void extension_data();
    void extension();
};

void TestTgaImage::layouts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("topToBottom");
    QTest::addColumn<bool>("rightToLeft");
    // 2 types × 2 depths × 2 row orders × 2 column orders = 16 rows.
    for (int type : {2, 10})
        for (int depth : {24, 32})
            for (bool ttb : {false, true})
                for (bool rtl : {false, true})
                    QTest::addRow("type%d-%dbit%s%s", type, depth, ttb ? "-top" : "", rtl ? "-rtl" : "")
                        << type << depth << ttb << rtl;
}

void TestTgaImage::layouts()
{
    QFETCH(int, type);
    QFETCH(int, depth);
    QFETCH(bool, topToBottom);
    QFETCH(bool, rightToLeft);
    Header h;
    h.type = uint8_t(type);
    h.depth = uint8_t(depth);
    // Descriptor bit 0x20 marks top-to-bottom rows and bit 0x10 right-to-left columns.
    h.descriptor = uint8_t((topToBottom ? 0x20 : 0) | (rightToLeft ? 0x10 : 0));
    const QByteArray px = pixelsFor(depth, topToBottom, rightToLeft);
    const QByteArray file = header(h) + (type == 10 ? rle(px, depth / 8) : px);
    TgaImage img;
    std::string error;
    QVERIFY2(decode(file, img, &error), error.c_str());
    // Every accepted layout must come out as 24-bit, bottom-to-top, left-to-right BGR.
    QCOMPARE(int(img.pixelDepth), 24);
    QCOMPARE(img.topToBottom(), false);
    QCOMPARE(img.rightToLeft(), false);
    QCOMPARE(pixelsOf(img), kExpected);
}

void TestTgaImage::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray px = pixelsFor(24, false, false);
    auto with = [&](auto change) {
        Header h;
        change(h);
        return header(h);
    };
    QTest::newRow("empty") << QByteArray();
    // 17 bytes, one short of a full header.
    QTest::newRow("short header") << header(Header()).left(17);
    QTest::newRow("type 0") << with([](Header &h) { h.type = 0; }) + px;
    QTest::newRow("type 4") << with([](Header &h) { h.type = 4; }) + px;
    QTest::newRow("colour-map type 2") << with([](Header &h) { h.cmType = 2; }) + px;
    QTest::newRow("zero width") << with([](Header &h) { h.width = 0; }) + px;
    QTest::newRow("zero height") << with([](Header &h) { h.height = 0; }) + px;
    QTest::newRow("depth 15") << with([](Header &h) { h.depth = 15; }) + px;
    QTest::newRow("map with true colour") << with([](Header &h) {
                                                 h.cmType = 1;
                                                 h.mapLength = 1;
                                                 h.mapEntry = 24;
                                             }) + QByteArray(3, '\0') +
                                                 px;
    QTest::newRow("mapped without map") << with([](Header &h) {
                                               h.type = 1;
                                               h.depth = 8;
                                           }) + QByteArray(4, '\0');
    QTest::newRow("mapped 24-bit pixels") << with([](Header &h) {
                                                 h.type = 1;
                                                 h.cmType = 1;
                                                 h.mapLength = 1;
                                                 h.mapEntry = 24;
                                             }) + QByteArray(3, '\0') +
                                                 px;
    QTest::newRow("mapped entry 8") << with([](Header &h) {
                                           h.type = 1;
                                           h.cmType = 1;
                                           h.mapLength = 1;
                                           h.mapEntry = 8;
                                           h.depth = 8;
                                       }) + QByteArray(1, '\0') +
                                           QByteArray(4, '\0');
    // The 200-byte ID field would run past the 30-byte file.
    QTest::newRow("id passes the end") << with([](Header &h) { h.idLength = 200; }) + px;
    QTest::newRow("map passes the end") << with([](Header &h) {
                                               h.type = 1;
                                               h.cmType = 1;
                                               h.mapLength = 100;
                                               h.mapEntry = 24;
                                               h.depth = 8;
                                           }) + QByteArray(30, '\0');
    // One byte short of the 12 pixel bytes that 2 × 2 × 3 needs.
    QTest::newRow("raw pixels truncated") << header(Header()) + px.left(px.size() - 1);
    // Run-length data that end early, and a run that passes the image's end.
    QTest::newRow("rle truncated") << with([](Header &h) { h.type = 10; }) + rle(px, 3).left(5);
    QTest::newRow("rle run past the end")
        << with([](Header &h) { h.type = 10; }) + QByteArray(1, char(0x80 | 9)) + QByteArray(3, 'x');
    QTest::newRow("rle raw packet past the end")
        << with([](Header &h) { h.type = 10; }) + QByteArray(1, char(5)) + QByteArray(18, 'x');
}

void TestTgaImage::refused()
{
    QFETCH(QByteArray, file);
    TgaImage img;
    std::string error;
    QVERIFY(!decode(file, img, &error));
    // Every refusal must also explain itself in the error string.
    QVERIFY(!error.empty());
}

void TestTgaImage::colourMapped()
{
    // 8-bit indices into 24-bit entries stored from first index 2.
    Header h;
    h.type = 1;
    h.cmType = 1;
    h.mapFirst = 2;
    h.mapLength = 2;
    h.mapEntry = 24;
    h.depth = 8;
    h.height = 1;
    const QByteArray map = QByteArray::fromHex("010203"
                                               "0a0b0c");
    TgaImage img;
    // The map starts at index 2, so 010203 is entry 2 and 0a0b0c is entry 3. The indices 03, 02
    // therefore give 0a0b0c, then 010203.
    QVERIFY(decode(header(h) + map + QByteArray::fromHex("0302"), img));
    QCOMPARE(pixelsOf(img), QByteArray::fromHex("0a0b0c"
                                                "010203"));
    // An index beyond the map is refused.
    QVERIFY(!decode(header(h) + map + QByteArray::fromHex("0304"), img));
    // Run-length colour-mapped (type 9).
    h.type = 9;
    // 0x81 is a run packet of 2 pixels, and both take index 3.
    QVERIFY(decode(header(h) + map + QByteArray::fromHex("8103"), img));
    QCOMPARE(pixelsOf(img), QByteArray::fromHex("0a0b0c"
                                                "0a0b0c"));
}

void TestTgaImage::sixteenBitAndGrey()
{
    Header h;
    h.depth = 16;
    h.width = 1;
    h.height = 1;
    // 5-5-5: red 31, green 0, blue 1.
    const uint16_t v = (31 << 10) | 1;
    QByteArray px;
    px.append(char(v & 0xFF)).append(char(v >> 8));
    TgaImage img;
    QVERIFY(decode(header(h) + px, img));
    // Each 5-bit channel is scaled by 8: blue 1 becomes 0x08, green 0 stays 0, red 31 becomes
    // 0xf8.
    QCOMPARE(pixelsOf(img), QByteArray::fromHex("0800f8"));
    h.type = 3;
    h.depth = 8;
    // A grey value is copied into all three channels.
    QVERIFY(decode(header(h) + QByteArray::fromHex("7f"), img));
    QCOMPARE(pixelsOf(img), QByteArray::fromHex("7f7f7f"));
}

void TestTgaImage::hugeDeclaredImageIsRefusedWithoutAllocating()
{
    Header h;
    h.width = 65535;
    h.height = 65535;
    h.depth = 32;
    TgaImage img;
    std::string error;
    // 65535 × 65535 pixels at 4 bytes each is about 17 GB. Refusal must leave pixels empty.
    QVERIFY(!decode(header(h) + QByteArray(64, '\0'), img, &error));
    QVERIFY(img.pixels.empty());
    // A run-length file far too short for its size fails before decoding.
    h.width = 4000;
    h.height = 4000;
    h.type = 10;
    // 4000 × 4000 pixels declared, against 64 bytes of data.
    QVERIFY(!decode(header(h) + QByteArray(64, char(0xFF)), img, &error));
    QVERIFY(img.pixels.empty());
}

void TestTgaImage::extension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lower") << "face.tga" << true;
    // Extension matching ignores case, and the path may use backslashes.
    QTest::newRow("upper") << "C:\\art\\FACE.TGA" << true;
    QTest::newRow("png") << "face.png" << false;
    // Two characters, shorter than ".tga" itself.
    QTest::newRow("short") << "ga" << false;
}

void TestTgaImage::extension()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    QCOMPARE(hasTgaExtension(path.toStdString()), accepted);
}

QTEST_APPLESS_MAIN(TestTgaImage)
#include "tst_tgaimage.moc"
