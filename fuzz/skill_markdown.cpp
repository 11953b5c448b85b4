// The SKILL.md text written for each skill of a desktop agent, from the skill's stored form or
// from a bare name and description.
//
// Property: the front matter ("---" lines around it) always holds exactly its two keys, "name"
// and "description", one line each, and ends where the skill's own text begins, whatever the name
// and description hold (line breaks of any kind, "---", colons, quotes).

#include "FuzzSupport.h"

#include "model/AgentSkill.h"
#include "model/JsonCoding.h"

#include <QStringList>

using namespace quorvel;

namespace {

void checkFrontMatter(const QString& markdown)
{
    FUZZ_CHECK(markdown.startsWith(QStringLiteral("---\n")), "SKILL.md does not open with its front matter");
    const qsizetype end = markdown.indexOf(QStringLiteral("\n---\n"), 3);
    FUZZ_CHECK(end >= 4, "SKILL.md front matter is not closed");
    const QString frontMatter = markdown.mid(4, end - 4);
    FUZZ_CHECK(!frontMatter.contains(u'\r'), "SKILL.md front matter holds a carriage return");
    const QStringList lines = frontMatter.split(u'\n');
    FUZZ_CHECK(lines.size() == 2, "SKILL.md front matter does not hold exactly two lines");
    FUZZ_CHECK(lines[0].startsWith(QStringLiteral("name:")), "the first front matter key is not the name");
    FUZZ_CHECK(lines[1].startsWith(QStringLiteral("description:")), "the second front matter key is not the description");
    FUZZ_CHECK(markdown.mid(end + 5).startsWith(QStringLiteral("\n# Workflow\n")),
               "SKILL.md front matter ends before the skill's description does");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A stored skill (with its workflow) when the input is one.
    try {
        const AgentSkillPtr skill
            = decodeJson<AgentSkillPtr>(JsonValue::parse(QByteArrayView(data, qsizetype(size))), KeyStyle::Plain);
        checkFrontMatter(skill->skillMarkdown());
        return 0;
    } catch (const JsonParseError&) {
    } catch (const DecodingError&) {
    }

    // Otherwise the name up to the first NUL byte and the description after it.
    const std::string_view text = fuzz::asText(data, size);
    const std::size_t split = text.find('\0');
    const std::string_view name = text.substr(0, split);
    const std::string_view description = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    const AgentSkillPtr skill = AgentSkill::create(0, QString::fromUtf8(name.data(), qsizetype(name.size())),
                                                   QString::fromUtf8(description.data(), qsizetype(description.size())));
    checkFrontMatter(skill->skillMarkdown());
    return 0;
}
