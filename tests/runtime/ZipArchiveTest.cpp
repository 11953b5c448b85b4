/*
 * Packs and unpacks real archives in a temporary folder and checks the tree that results on disk.
 * Most archives are put together entry by entry with ArchiveBuilder, which lets a test choose
 * names, link targets and stated sizes freely; it has to be closed before the archive is unpacked
 * or patched. The refusal tests look for a ZipError and, in most cases, also compare the
 * destination with its state before the call, since a failed unpack must leave no trace.
 */
#include "runtime/ZipArchive.h"
#include "runtime/ZipError.h"
#include "runtime/ArchiveBuilder.h"
#include "runtime/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <zip.h>

#include <sys/statvfs.h>

#include <optional>

using namespace quorvel;
using quorvel::test::ArchiveBuilder;
using quorvel::test::exists;
using quorvel::test::readFile;
using quorvel::test::writeFile;

namespace {

// Each test gets its own temporary folder, so archives and destinations may reuse the same names
// from test to test.
class ZipArchiveTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return m_temp.path() + QLatin1Char('/') + relative; }
    QTemporaryDir m_temp;
};

} // namespace

TEST_F(ZipArchiveTest, StoredRoundTripKeepsTheTreeWithoutItsTopFolder)
{
    writeFile(path("stage/data/a.txt"), "alpha");
    writeFile(path("stage/data/deep/b.bin"), QByteArray(100000, '\x7f'));
    writeFile(path("stage/SOUL.md"), "soul");
    writeFile(path("stage/.hidden"), "no");
    QDir().mkpath(path("stage/code/empty"));
    // The execute bit is set here so that the check after unpacking shows that permissions travel
    // through the archive.
    QFile::setPermissions(path("stage/SOUL.md"), QFile::permissions(path("stage/SOUL.md")) | QFileDevice::ExeOwner);

    ZipArchive::writeStored(path("stage"), path("out.zip"));

    int error = 0;
    // Read with libzip directly, so that an error in writing can't be hidden by a matching one in
    // ZipArchive::extract.
    zip_t* archive = zip_open(path("out.zip").toUtf8().constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        names.append(QString::fromUtf8(stat.name));
        EXPECT_EQ(stat.comp_method, ZIP_CM_STORE) << stat.name;
    }
    zip_discard(archive);
    names.sort();
    // Names are relative to "stage", and ".hidden" is left out. Folders have entries of their own,
    // which is how the empty "code/empty" survives. The list is sorted because the order inside
    // the archive doesn't matter here.
    EXPECT_EQ(names, (QStringList{"SOUL.md", "code/", "code/empty/", "data/", "data/a.txt", "data/deep/", "data/deep/b.bin"}));

    std::vector<double> fractions;
    ZipArchive::extract(path("out.zip"), path("unpacked"), [&](double f) { fractions.push_back(f); });
    EXPECT_EQ(readFile(path("unpacked/data/a.txt")), "alpha");
    EXPECT_EQ(readFile(path("unpacked/data/deep/b.bin")), QByteArray(100000, '\x7f'));
    EXPECT_TRUE(QFileInfo(path("unpacked/code/empty")).isDir());
    EXPECT_TRUE(QFileInfo(path("unpacked/SOUL.md")).isExecutable());
    ASSERT_FALSE(fractions.empty());
    EXPECT_EQ(fractions.front(), 0.0);
    EXPECT_EQ(fractions.back(), 1.0);
    // Equal neighbours pass: progress may repeat a value but may not fall.
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
}

TEST_F(ZipArchiveTest, EmptyFolderGivesAValidEmptyArchive)
{
    QDir().mkpath(path("empty"));
    writeFile(path("only-hidden/.cache"), "skipped");
    // A folder with nothing in it and one with only a hidden file must give the same result,
    // because hidden files are skipped.
    for (const char* folder : {"empty", "only-hidden"}) {
        const QString archivePath = path(folder) + ".zip";
        // The older file must be replaced. If it were left in place, the isFile check would still
        // pass but zip_open would fail on its text.
        writeFile(archivePath, "an older file of that name");
        ZipArchive::writeStored(path(folder), archivePath);
        // libzip by default writes no file for an archive without entries, so an empty one has to
        // be proved to exist.
        ASSERT_TRUE(QFileInfo(archivePath).isFile()) << folder;
        int error = 0;
        zip_t* archive = zip_open(archivePath.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        ASSERT_NE(archive, nullptr) << folder;
        EXPECT_EQ(zip_get_num_entries(archive, 0), 0) << folder;
        zip_discard(archive);
        ZipArchive::extract(archivePath, path(folder) + "-unpacked");
        EXPECT_TRUE(QDir(path(folder) + "-unpacked").isEmpty()) << folder;
    }
    // A folder that cannot be read gives an error, never success without a file.
    EXPECT_THROW(ZipArchive::writeStored(path("missing"), path("missing.zip")), ZipError);
    EXPECT_FALSE(exists(path("missing.zip")));
}

TEST_F(ZipArchiveTest, InnerLinksAreKept)
{
    // The targets are relative to the folder that holds the link: "python3.11" lies beside
    // "python3", and "bin" beside "lib".
    ArchiveBuilder(path("links.zip"))
        .file("python/bin/python3.11", "#!", 0755)
        .link("python/bin/python3", "python3.11")
        .link("python/lib", "bin")
        .close();
    ZipArchive::extract(path("links.zip"), path("out"));
    // symLinkTarget() gives an absolute path, so the relative target shows up resolved inside the
    // destination.
    EXPECT_EQ(QFileInfo(path("out/python/bin/python3")).symLinkTarget(), path("out/python/bin/python3.11"));
    EXPECT_TRUE(QFileInfo(path("out/python/bin/python3.11")).isExecutable());
}

TEST_F(ZipArchiveTest, HostileArchivesAreRefusedAndWriteNothingOutside)
{
    // Lies beside the target folders, so "../outside/victim.txt" from any of them leads here.
    writeFile(path("outside/victim.txt"), "untouched");
    struct Case {
        const char* label;
        std::function<void(ArchiveBuilder&)> build;
    };
    // Several cases look harmless as text and lead out only when links are followed. In "link
    // chain", "s/../outside" reads as "outside" within the target, but "s" is the target itself,
    // so ".." goes to its parent. In the case after the climb, "a" leads out only once "b" exists.
    // The NUL case passes a length of 8 to keep the bytes after the NUL, where a C string would
    // end at "..".
    const Case cases[] = {
        {"parent entry", [](ArchiveBuilder& b) { b.file("../x", "escaped"); }},
        {"nested parent entry", [](ArchiveBuilder& b) { b.file("a/../../outside/victim.txt", "escaped"); }},
        {"absolute entry", [&](ArchiveBuilder& b) { b.file(qPrintable(path("outside/abs.txt")), "escaped"); }},
        {"absolute link", [](ArchiveBuilder& b) { b.link("l", "/etc"); }},
        {"escaping link", [](ArchiveBuilder& b) { b.link("l", "../outside"); }},
        {"write through escaping link", [](ArchiveBuilder& b) { b.link("l", "../outside").file("l/victim.txt", "escaped"); }},
        {"link chain", [](ArchiveBuilder& b) { b.link("s", ".").link("t", "s/../outside"); }},
        {"dir link then climb",
         [](ArchiveBuilder& b) {
             // "d/up" leads to the target folder, so "up/.." followed from "d" is the target's
             // parent, although as text it is just "d". The last entry would thus overwrite the
             // victim file.
             b.folder("d/").link("d/up", "..").link("d/up2", "up/..").file("d/up2/outside/victim.txt", "escaped");
         }},
        {"links that only later lead out", [](ArchiveBuilder& b) { b.link("a", "b/..").link("b", ".").file("a/x", "escaped"); }},
        {"NUL in a link target", [](ArchiveBuilder& b) { b.file("f", "x").link("l", QByteArray("..\0/../x", 8)); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString archive = path(QStringLiteral("hostile%1.zip").arg(n));
        // A new destination for each case, so the check that it is gone again can't be met or
        // spoiled by an earlier case.
        const QString target = path(QStringLiteral("target%1").arg(n++));
        ArchiveBuilder builder(archive);
        c.build(builder);
        builder.close();
        EXPECT_THROW(ZipArchive::extract(archive, target), ZipError);
        EXPECT_EQ(readFile(path("outside/victim.txt")), "untouched");
        // Where both "../x" and "a/x" would land if their paths were followed out of the target.
        EXPECT_FALSE(exists(path("x")));
        EXPECT_FALSE(exists(path("outside/abs.txt")));
        // Nothing is left behind: the destination the call made is gone again.
        EXPECT_FALSE(QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            << QDir(target).entryList().join(' ').toStdString();
    }
}

TEST_F(ZipArchiveTest, FailedUnpackLeavesAnExistingFolderAsItWas)
{
    writeFile(path("dest/keep.txt"), "kept");
    writeFile(path("dest/sub/replaced.txt"), "old");
    QFile::link("keep.txt", path("dest/old-link"));
    // The first three entries are acceptable and touch an existing file, a new folder and an
    // existing link. The escape comes last, so whatever was done for the earlier entries has to be
    // undone.
    ArchiveBuilder(path("late.zip"))
        .file("sub/replaced.txt", "new")
        .file("fresh/deep/file.txt", "new")
        .link("old-link", "sub")
        .link("a", "b/..")
        .link("b", ".")
        .file("a/x", "escaped")
        .close();
    EXPECT_THROW(ZipArchive::extract(path("late.zip"), path("dest")), ZipError);

    // Hidden and System are included so that copies set aside under dot names, or links without a
    // target, would show up in the list too.
    EXPECT_EQ(QDir(path("dest")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
              QStringList({"keep.txt", "old-link", "sub"}));
    EXPECT_EQ(QDir(path("dest/sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
              QStringList({"replaced.txt"}));
    EXPECT_EQ(readFile(path("dest/sub/replaced.txt")), "old");
    // The link must point to its old target again, not to "sub" as the archive wanted.
    EXPECT_EQ(QFileInfo(path("dest/old-link")).symLinkTarget(), path("dest/keep.txt"));

    // The same entries without the escape replace what was there and leave no copies aside.
    ArchiveBuilder(path("good.zip")).file("sub/replaced.txt", "new").link("old-link", "sub").close();
    ZipArchive::extract(path("good.zip"), path("dest"));
    EXPECT_EQ(readFile(path("dest/sub/replaced.txt")), "new");
    EXPECT_EQ(QFileInfo(path("dest/old-link")).symLinkTarget(), path("dest/sub"));
    EXPECT_EQ(QDir(path("dest/sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
              QStringList({"replaced.txt"}));
}

TEST_F(ZipArchiveTest, RequiredTopFolderRefusesOtherEntries)
{
    // The fourth argument of extract names the only top folder allowed. The first entry obeys it
    // and "stray.txt" doesn't, so the whole archive is refused.
    ArchiveBuilder(path("c.zip")).file("python/bin/python", "x").file("stray.txt", "y").close();
    EXPECT_THROW(ZipArchive::extract(path("c.zip"), path("out"), {}, "python"), ZipError);
    EXPECT_FALSE(exists(path("out/stray.txt")));
}

TEST_F(ZipArchiveTest, DamagedArchivesFail)
{
    writeFile(path("not.zip"), "<html>Not Found</html>");
    EXPECT_THROW(ZipArchive::extract(path("not.zip"), path("out1")), ZipError);

    ArchiveBuilder(path("good.zip")).file("a.txt", QByteArray(5000, 'a')).close();
    QByteArray bytes = readFile(path("good.zip"));
    const qsizetype at = bytes.indexOf(QByteArray(50, 'a'));
    // The search works only because the builder stored the data uncompressed. With no match, at
    // would be -1 and the change below would hit byte 9 instead of the file's data.
    ASSERT_GE(at, 0);
    bytes[at + 10] = 'b'; // same size, wrong checksum
    writeFile(path("bad.zip"), bytes);
    try {
        ZipArchive::extract(path("bad.zip"), path("out2"));
        FAIL() << "a checksum mismatch must fail";
    } catch (const ZipError& error) {
        // The message is checked as well, so that a failure for some other reason doesn't pass as
        // a detected checksum mismatch.
        EXPECT_TRUE(error.description().contains("CRC", Qt::CaseInsensitive)) << error.description().toStdString();
    }
}

TEST_F(ZipArchiveTest, ProgressStaysWithinOneWhenAnEntryHoldsMoreThanItStates)
{
    // The entry states 100 bytes; its data still holds 5000.
    ArchiveBuilder(path("longer.zip")).file("a.txt", QByteArray(5000, 'a')).close();
    // Changes the size in the finished archive and leaves the data alone.
    ArchiveBuilder::stateUnpackedSize(path("longer.zip"), 100);

    QList<double> reported;
    EXPECT_THROW(
        ZipArchive::extract(path("longer.zip"), path("out"), [&reported](double fraction) { reported.append(fraction); }),
        ZipError);
    ASSERT_FALSE(reported.isEmpty());
    // Measured against the stated size, 5000 bytes of 100 would be a fraction of 50.
    for (const double fraction : std::as_const(reported))
        EXPECT_TRUE(fraction >= 0.0 && fraction <= 1.0) << fraction;
    EXPECT_FALSE(exists(path("out")));
}

// An archive that states more than the disk has free, or more than the caller's bound, is refused
// before anything is written; an entry that holds more than it states is refused as it passes that size.
TEST_F(ZipArchiveTest, ArchivesThatUnpackToTooMuchAreRefusedBeforeWriting)
{
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(QFile::encodeName(m_temp.path()).constData(), &disk), 0);
    const quint64 free = quint64(disk.f_bavail) * disk.f_frsize;
    const quint32 stated = 0xFFFF0000u;
    // The division rounds down, so one more entry always takes the total past the free space. With
    // 100,000,000,000 bytes free it gives 23, and 24 entries state about 103,000,000,000.
    const quint64 entries = free / stated + 1;
    // 2000 entries state about 8.6 TB. Beyond that the whole test is skipped, including the two
    // cases that don't depend on the disk.
    if (entries > 2000)
        GTEST_SKIP() << "the disk has more free space than a small archive can state";
    {
        ArchiveBuilder builder(path("fills-the-disk.zip"));
        // Each entry really holds 1024 zero bytes, so the archive stays small; only the stated
        // sizes are huge.
        for (quint64 i = 0; i < entries; ++i)
            builder.deflated(qPrintable(QStringLiteral("part%1.bin").arg(i)), QByteArray(1024, '\0'));
        builder.close();
    }
    ArchiveBuilder::stateUnpackedSize(path("fills-the-disk.zip"), stated);
    ArchiveBuilder(path("over-the-bound.zip")).deflated("a.bin", QByteArray(1024, '\0')).close();
    ArchiveBuilder::stateUnpackedSize(path("over-the-bound.zip"), 4096);
    // States 1024 bytes but unpacks to 4 MiB, so a check of the stated sizes lets it through and
    // only counting during unpacking can stop it.
    ArchiveBuilder(path("bomb.zip")).deflated("a.bin", QByteArray(4 * 1024 * 1024, '\0')).close();
    ArchiveBuilder::stateUnpackedSize(path("bomb.zip"), 1024);

    struct Case {
        const char* archive;
        std::optional<quint64> bound;
        const char* reason;
    };
    // Each reason is a part of the expected message, which ties every archive to its own check.
    // The bound of 2048 lies below the 4096 bytes stated; without a bound the free space still
    // applies.
    const Case cases[] = {
        {"fills-the-disk.zip", std::nullopt, "free"},
        {"over-the-bound.zip", 2048, "allowed"},
        {"bomb.zip", std::nullopt, "more than it states"},
    };
    // The three cases share this folder, so it must hold exactly this file after each refusal.
    writeFile(path("out/kept.txt"), "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        try {
            ZipArchive::extract(path(c.archive), path("out"), {}, {}, c.bound);
            // Unlike FAIL(), this doesn't leave the test, so the folder is still checked and the
            // remaining cases still run.
            ADD_FAILURE() << "unpacked";
        } catch (const ZipError& error) {
            EXPECT_TRUE(error.description().contains(c.reason)) << error.description().toStdString();
        }
        EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"kept.txt"});
    }
}
