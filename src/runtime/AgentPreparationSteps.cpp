// The preparation of a desktop agent's folder and environment.
#include "runtime/AgentsManager.h"

#include "model/Agent.h"
#include "model/AgentSkill.h"
#include "runtime/ConfinedFolder.h"

#include <QDebug>
#include <QDir>
#include <QProcessEnvironment>
#include <QStringDecoder>

namespace quorvel {

// Relative to the "chromium" folder of the data directory; chromiumExecutablePath joins the two
// into "<data directory>/chromium/chrome-linux/chrome".
const QString AgentsManager::chromiumExecutableRelativePath = QStringLiteral("chrome-linux/chrome");

namespace {

// Accepts ASCII letters, digits and underscores with no leading digit: "A_1" passes, while "1A",
// "A-B" and an empty name fail. Accented letters fail too, because the test is on code ranges and
// not on isLetter.
bool isPlainName(const QString& name)
{
    // The empty test has to come first, since front() must not be called on an empty string.
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'))
            return false;
    }
    return true;
}

// Writes the debug line of a variable left out of the agent's environment; the name is quoted, as
// it comes from outside.
void logRefusedVariable(const QString& name, const char* source, qint64 agentId)
{
    // The message goes out as one piece when `line` is destroyed at the end of the function.
    // quote() also escapes control characters, so a line break in the name cannot split the log
    // line. The variable's value is not passed in, so it cannot reach the log.
    QDebug line = qDebug();
    line.noquote() << "Refused the variable";
    line.quote() << name;
    line.noquote() << "of" << source << "of agent" << agentId
                   << "(the dynamic loader or a shell reads it before the program starts)";
}

// Padded standard Base64 and nothing else (no line breaks, no spaces, no URL alphabet).
std::optional<QByteArray> strictBase64(const QString& text)
{
    // Padded Base64 comes in groups of four characters. An empty text passes this test and decodes
    // to no bytes, which gives an empty file.
    if (text.size() % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            // Padding may only fill the last two places. "QQ==" passes and gives the single byte
            // "A"; "Q===" fails here at index 1, as 1 < 4 - 2; "QQ=A" fails in the branch below,
            // because a letter follows padding.
            if (i < text.size() - 2)
                return std::nullopt;
            ++padding;
        } else if (!alphabet || padding > 0) {
            return std::nullopt;
        }
    }
    // By now the text holds only ASCII characters, so toLatin1 loses nothing.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error, instead of
    // being kept for a later call that never comes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The parent folders of a runtime file inside the agent's folder, or nothing when its path is
// absolute, has a ".." component, names no file or passes through a link.
std::optional<QString> runtimeFileParent(const ConfinedFolder& folder, const QString& relative)
{
    // For "a/b/c.txt" the loop below checks "a" and then "a/b", and "a/b" is returned. For "c.txt"
    // the result is an empty string, which means the agent's folder itself and must not be
    // confused with the missing value of a refused path.
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')))
        return std::nullopt;
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || relative.endsWith(QLatin1Char('/')))
        return std::nullopt;
    // The last part is the file's own name. Only its parents are checked for links here;
    // prepareAgentFolder looks at the entry itself.
    parts.removeLast();
    QString parent;
    for (const QString& part : std::as_const(parts)) {
        parent += (parent.isEmpty() ? QString() : QStringLiteral("/")) + part;
        if (folder.entryType(parent) == ConfinedFolder::EntryType::Link)
            return std::nullopt;
    }
    return parent;
}

// With "x" already set, an incoming "" keeps "x" and an incoming "y" replaces it.
void setIfPresentOrAbsent(AgentsManager::Environment& environment, const QString& name, const QString& value)
{
    // An empty value never replaces an existing variable; a missing one is created empty.
    if (!value.isEmpty() || !environment.contains(name))
        environment.insert(name, value);
}

} // namespace

QString AgentsManager::pythonBinDirectory() const
{
    return dataPath(QStringLiteral("python/bin"));
}

QString AgentsManager::pythonInterpreterPath() const
{
    return dataPath(QStringLiteral("python/bin/python"));
}

QString AgentsManager::chromiumExecutablePath() const
{
    return dataPath(QStringLiteral("chromium/") + chromiumExecutableRelativePath);
}

QString AgentsManager::chromiumUserDataPath() const
{
    // Lies beneath the "chromium" folder, so a replacement of that whole folder moves the profile
    // away with it. That is why downloadDependency delays the removal of an old folder while
    // agents run.
    return dataPath(QStringLiteral("chromium/user-data"));
}

// Turns the agent's skills into the plain records that prepareAgentFolder works from, and skips
// null skills. The order of skills and modules is kept, and it matters: where two modules set the
// same variable, the later non-empty value wins. In each pair the module's environment comes first
// and its settings second.
QList<AgentSkillSetup> AgentsManager::skillSetups(const Agent& agent)
{
    QList<AgentSkillSetup> setups;
    for (const AgentSkillPtr& skill : agent.skills()) {
        if (!skill)
            continue;
        AgentSkillSetup setup;
        setup.id = skill->id();
        setup.markdown = skill->skillMarkdown();
        for (const AgentWorkflowModule& module : skill->workflow().modules)
            setup.modules.append({module.env, module.settingData});
        setups.append(std::move(setup));
    }
    return setups;
}

// Names are matched with their case. The two prefixes refuse whole families, such as "LD_PRELOAD",
// while the list compares whole names: "ENV" is refused and "ENVIRONMENT" is not. PATH is
// accepted, as setPythonPath puts the Python folder in front of it later.
bool AgentsManager::isRefusedVariable(const QString& name)
{
    // Read by the dynamic loader and the C library, by shells (at start and before each prompt,
    // where bash also imports functions), and by an interactive Python.
    static const QStringList refused = {
        QStringLiteral("GCONV_PATH"),
        QStringLiteral("GETCONF_DIR"),
        QStringLiteral("GLIBC_TUNABLES"),
        QStringLiteral("HOSTALIASES"),
        QStringLiteral("LOCPATH"),
        QStringLiteral("NLSPATH"),
        QStringLiteral("MALLOC_TRACE"),
        QStringLiteral("RESOLV_HOST_CONF"),
        QStringLiteral("BASH_ENV"),
        QStringLiteral("ENV"),
        QStringLiteral("PROMPT_COMMAND"),
        QStringLiteral("PS0"),
        QStringLiteral("PS1"),
        QStringLiteral("PS2"),
        QStringLiteral("PS4"),
        QStringLiteral("SHELLOPTS"),
        QStringLiteral("BASHOPTS"),
        QStringLiteral("PYTHONSTARTUP"),
    };
    return !isPlainName(name) || name.startsWith(QLatin1String("LD_")) || name.startsWith(QLatin1String("BASH_FUNC_"))
        || refused.contains(name);
}

AgentsManager::Environment AgentsManager::processEnvironment()
{
    Environment environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString& name : system.keys())
        environment.insert(name, system.value(name));
    return environment;
}

// Works as a list of what may pass, so a variable added to the application's environment does not
// reach an agent unless it is named here or starts with "LC_". A kept variable that the
// application lacks is not created.
AgentsManager::Environment AgentsManager::agentBaseEnvironment(const Environment& application)
{
    static const QStringList kept = {QStringLiteral("HOME"), QStringLiteral("PATH"), QStringLiteral("LANG"),
                                     QStringLiteral("LANGUAGE"), QStringLiteral("TZ")};
    Environment environment;
    for (auto it = application.cbegin(); it != application.cend(); ++it) {
        if (kept.contains(it.key()) || it.key().startsWith(QLatin1String("LC_")))
            environment.insert(it.key(), it.value());
    }
    return environment;
}

// Puts the bundled Python ahead of the other folders: "/usr/bin" becomes "<python bin>:/usr/bin".
// Without a PATH the usual system folders are used. Each call adds the folder again, so call it
// once per environment, after everything else that may set PATH.
void AgentsManager::setPythonPath(Environment& environment) const
{
    const QString bin = pythonBinDirectory();
    const auto path = environment.constFind(QStringLiteral("PATH"));
    environment.insert(QStringLiteral("PATH"),
                       path != environment.cend() ? bin + QLatin1Char(':') + *path
                                                  : bin + QStringLiteral(":/usr/bin:/bin:/usr/sbin:/sbin"));
}

// Seeds the templates, writes the runtime files, then the skills, and last builds the environment
// in layers where the later one wins: base, runtime variables, wallet keys, module variables, the
// application's own variables. `preparation` is taken by value so that it lives in the coroutine
// through the wait.
QCoro::Task<PreparedAgent> AgentsManager::prepareAgentFolder(AgentPreparation preparation)
{
    const QPointer<AgentsManager> self(this);
    const QString folder = co_await seedTemplateFiles(preparation.agentId);
    // The manager may have been destroyed during the copy, and the paths read further down need
    // it.
    requireAlive(self);
    const ConfinedFolder agentFolder = ConfinedFolder::open(folder);

    // A file that cannot be used is skipped and the preparation goes on; one bad entry does not
    // stop the agent.
    for (auto it = preparation.runtimeFiles.cbegin(); it != preparation.runtimeFiles.cend(); ++it) {
        const std::optional<QByteArray> bytes = strictBase64(it.value());
        if (!bytes)
            continue;
        const std::optional<QString> text = strictUtf8(*bytes);
        if (!text)
            continue;
        const std::optional<QString> parent = runtimeFileParent(agentFolder, it.key());
        if (!parent) {
            qDebug().noquote() << "Skipped runtime file" << it.key() << "of agent" << preparation.agentId
                               << "(its path leads outside the agent's folder or through a link)";
            continue;
        }
        if (agentFolder.entryType(it.key()) == ConfinedFolder::EntryType::Folder) {
            qDebug().noquote() << "Skipped runtime file" << it.key() << "of agent" << preparation.agentId
                               << "(a folder is in its place)";
            continue;
        }
        agentFolder.makeFolder(*parent);
        agentFolder.writeFile(it.key(), text->toUtf8());
    }

    // A link where a skill's folder or file belongs is never followed: a linked folder is refused,
    // a linked SKILL.md replaced by the file.
    for (const AgentSkillSetup& skill : std::as_const(preparation.skills)) {
        // Skill 7 goes to "skills/skill7/SKILL.md". As this comes after the runtime files, the
        // skill's text takes the place of a runtime file of that path.
        const QString skillFolder = QStringLiteral("skills/skill") + QString::number(skill.id);
        agentFolder.makeFolder(skillFolder);
        agentFolder.writeFile(skillFolder + QStringLiteral("/SKILL.md"), skill.markdown.toUtf8());
    }

    const qint64 agentId = preparation.agentId;
    // The base is moved out, so preparation.baseEnvironment must not be read after this line.
    Environment environment = std::move(preparation.baseEnvironment);
    for (auto it = preparation.runtimeEnv.cbegin(); it != preparation.runtimeEnv.cend(); ++it) {
        if (isRefusedVariable(it.key()))
            logRefusedVariable(it.key(), "the runtime", agentId);
        else
            environment.insert(it.key(), it.value());
    }
    // The keys follow the runtime's variables and so replace a runtime variable of the same name.
    // A missing key adds no variable.
    if (preparation.walletKeys.evmPrivateKey)
        environment.insert(AgentOwnVariables::evmPrivateKey, *preparation.walletKeys.evmPrivateKey);
    if (preparation.walletKeys.solanaPrivateKey)
        environment.insert(AgentOwnVariables::solanaPrivateKey, *preparation.walletKeys.solanaPrivateKey);
    for (const AgentSkillSetup& skill : std::as_const(preparation.skills)) {
        for (const auto& module : skill.modules) {
            // Settings come after the module's environment: with KEY "a" in the first and "b" in
            // the second, the agent gets "b"; with an empty setting it keeps "a".
            for (const QMap<QString, QString>* settings : {&module.first, &module.second}) {
                for (auto it = settings->cbegin(); it != settings->cend(); ++it) {
                    if (isRefusedVariable(it.key()))
                        logRefusedVariable(it.key(), "a skill's module", agentId);
                    else
                        setIfPresentOrAbsent(environment, it.key(), it.value());
                }
            }
        }
    }
    // Inserted after the runtime's and the modules' variables, so that neither can redirect these
    // paths.
    environment.insert(AgentOwnVariables::chromiumDataPath, chromiumUserDataPath());
    environment.insert(AgentOwnVariables::chromiumExecutablePath, chromiumExecutablePath());
    environment.insert(AgentOwnVariables::pythonFolder, pythonBinDirectory());
    // Has to follow the modules, since one of them may have replaced PATH.
    setPythonPath(environment);
    co_return PreparedAgent{folder, std::move(environment)};
}

QPair<QString, AgentsManager::Environment> AgentsManager::terminalEnvironment() const
{
    return terminalEnvironment(processEnvironment(), QDir::homePath());
}

// Starts from the given environment without the filter of agentBaseEnvironment and adds no wallet
// keys. The first item of the pair is `home`, passed through unchanged.
QPair<QString, AgentsManager::Environment> AgentsManager::terminalEnvironment(Environment base, QString home) const
{
    base.insert(AgentOwnVariables::pythonFolder, pythonBinDirectory());
    setPythonPath(base);
    return {home, base};
}

} // namespace quorvel
