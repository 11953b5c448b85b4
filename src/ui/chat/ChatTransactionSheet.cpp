/*
 * Lays out a transaction request for approval and keeps the parts that depend on the chain up to
 * date. The constructor places the details once, for either an EVM or a Solana request; refresh()
 * then rewrites the recipient, value and call data of an EVM request whenever a chain is picked or
 * the theme changes. effectiveChain() is the single source for the chain, and confirming is not
 * allowed until it has one. Amounts arrive as whole base units and become readable through the
 * decimals of a listed token or of the instruction itself.
 */
#include "ui/chat/ChatTransactionSheet.h"

#include "model/Decimal.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Theme.h"
#include "wallet/core/Hex.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace quorvel {

namespace {

constexpr int evmNativeDecimals = 18;
constexpr int solanaDecimals = 9;

QString addressText(const evm::Address& address)
{
    return QString::fromStdString(evm::checksumAddress(address));
}

QString keyText(const solana::PublicKey& key)
{
    return QString::fromStdString(solana::toBase58(key));
}

QString keyText(const std::optional<solana::PublicKey>& key)
{
    // A Solana message can load accounts from address lookup tables; it then holds no address for
    // them, and this text stands in its place.
    return key ? keyText(*key) : qtTrId("Chat_Wallet_Lookup_Account");
}

// base units / 10^decimals as plain decimal text.
QString unitsText(const BigUInt& amount, int decimals)
{
    // 1500000 base units at 6 decimals read as 1.5. If the conversion yields nothing, the
    // undivided integer is shown, so an amount is not lost.
    const std::optional<Decimal> value = Decimal::fromBaseUnits(amount, decimals);
    return value ? value->toQString() : QString::fromStdString(bigUIntToDecimal(amount));
}

// The listed token of the chain with that contract address (case does not matter), if any.
BlockchainToken const* listedToken(const WalletAssetList& assets, const QString& chainId, const QString& contract)
{
    // The first match wins and empty entries are skipped. The returned pointer leads into the
    // asset, so it may be used only while the list keeps that asset.
    for (const WalletAssetPtr& asset : assets) {
        if (asset && asset->blockchain().chainId == chainId
            && asset->token().contractAddress.compare(contract, Qt::CaseInsensitive) == 0)
            return &asset->token();
    }
    return nullptr;
}

// An amount of the token at `contract`: in whole tokens with its symbol when the chain lists it, in
// base units otherwise.
QString tokenAmountText(const BigUInt& amount, const std::optional<Blockchain>& chain, const WalletAssetList& assets,
                        const QString& contract)
{
    // The same address can be a different token on another chain, so without a chain neither
    // symbol nor decimals can be known and the amount stays in base units.
    if (chain) {
        if (const BlockchainToken* token = listedToken(assets, chain->chainId, contract))
            return unitsText(amount, int(token->decimal)) + QLatin1Char(' ') + token->symbol;
    }
    return qtTrId("Chat_Wallet_Token_Units").arg(QString::fromStdString(bigUIntToDecimal(amount)));
}

QString solanaTokenAmountText(const SolanaRequestPreview::Instruction& instruction, const WalletAssetList& assets)
{
    // A plain token transfer names neither mint nor decimals, only the checked form does. Without
    // them the amount cannot be scaled and is labelled as units.
    if (!instruction.decimals)
        return qtTrId("Chat_Wallet_Token_Units").arg(instruction.amount);
    QString text = unitsText(BigUInt(instruction.amount), *instruction.decimals);
    if (instruction.mint) {
        const QString mint = keyText(*instruction.mint);
        bool named = false;
        for (const WalletAssetPtr& asset : assets) {
            // Compared exactly, unlike in listedToken(): base58 tells upper and lower case apart,
            // so two mints may differ in case alone.
            if (asset && asset->token().contractAddress == mint
                && asset->blockchain().chainId.startsWith(QLatin1String("solana:"), Qt::CaseInsensitive)) {
                text += QLatin1Char(' ') + asset->token().symbol;
                named = true;
                break;
            }
        }
        // With 2500000 units at 6 decimals, a listed mint gives "2.5" and its symbol; an unlisted
        // one gives "2.5" and the full mint address in parentheses, so the user can still tell
        // which token it is.
        if (!named)
            text += QStringLiteral(" (") + mint + QLatin1Char(')');
    }
    return text;
}

} // namespace

ChatTransactionSheet::ChatTransactionSheet(Request request, QWidget* parent)
    : ChatWalletSheet(Kind::transaction, parent), m_request(std::move(request))
{
    setObjectName(QStringLiteral("chatWalletSheet.transaction"));

    // The chain line above the address: the one chain, or a menu that asks for one in red.
    auto* chainLine = new QWidget(this);
    auto* chainRow = new QHBoxLayout(chainLine);
    chainRow->setContentsMargins(0, 2, 0, 2);
    chainRow->setSpacing(6);
    // Any other count gets the menu. With no chains at all the menu is empty and the sheet can
    // only be cancelled.
    if (m_request.chains.size() == 1) {
        auto* name = new QLabel(m_request.chains.front().name, chainLine);
        name->setObjectName(QStringLiteral("chatWalletSheet.chain"));
        name->setTextFormat(Qt::PlainText);
        name->setFont(kit::Fonts::semibold14());
        kit::Colors::bindForeground(name, QStringLiteral("aPrimary"));
        chainRow->addWidget(name);
    } else {
        m_chainMenu = new QComboBox(chainLine);
        m_chainMenu->setObjectName(QStringLiteral("chatWalletSheet.chainMenu"));
        m_chainMenu->setFrame(false);
        m_chainMenu->setPlaceholderText(qtTrId("Blockchain_Select_Tip"));
        m_chainMenu->setFont(kit::Fonts::semibold14());
        for (const Blockchain& chain : std::as_const(m_request.chains))
            m_chainMenu->addItem(chain.name);
        // No chain is preselected, so the placeholder shows and the user has to decide.
        m_chainMenu->setCurrentIndex(-1);
        // The activated signal comes from a user's pick and not from setCurrentIndex(), so
        // selectChain() can set the index without being called again.
        connect(m_chainMenu, &QComboBox::activated, this, &ChatTransactionSheet::selectChain);
        // refresh() copies colours into the menu's palette, where they would stay those of the old
        // theme.
        connect(kit::Theme::instance(), &kit::Theme::changed, this, &ChatTransactionSheet::refresh);
        chainRow->addWidget(m_chainMenu);
    }
    if (m_request.requestedChainId) {
        auto* requested = new QLabel(qtTrId("Chat_Wallet_Request_Chain_Id").arg(*m_request.requestedChainId), chainLine);
        requested->setObjectName(QStringLiteral("chatWalletSheet.requestChainId"));
        requested->setFont(kit::Fonts::mono12());
        requested->setTextFormat(Qt::PlainText);
        kit::Colors::bindForeground(requested, QStringLiteral("aSecondary"));
        chainRow->addWidget(requested);
    }
    chainRow->addStretch(1);
    setWalletLine(chainLine);
    setAddress(m_request.account);
    setAgentText(m_request.prompt);

    if (m_request.evm) {
        m_to = addDetail(qtTrId("Chat_Wallet_To"), addressText(m_request.evm->to()), true);
        m_to->setObjectName(QStringLiteral("chatWalletSheet.to"));
        // Left empty here, because coin and decimals depend on the chain; refresh() fills it in.
        // The tooltip holds the exact amount in hex, which is the same for every chain.
        m_value = addDetail(qtTrId("Chat_Wallet_Value"), QString());
        m_value->setObjectName(QStringLiteral("chatWalletSheet.value"));
        m_value->setToolTip(QString::fromStdString(bigUIntToHex(m_request.evm->value())));
        addDetail(qtTrId("Chat_Wallet_Fee"), qtTrId("Chat_Wallet_Fee_When_Sending"))
            ->setObjectName(QStringLiteral("chatWalletSheet.fee"));
        if (m_request.evm->grantsUnlimitedAccess())
            addWarning(qtTrId("Chat_Wallet_Unlimited_Warning"));
    } else if (m_request.solana) {
        addDetail(qtTrId("Chat_Wallet_Fee_Payer"), keyText(m_request.solana->feePayer()), true)
            ->setObjectName(QStringLiteral("chatWalletSheet.feePayer"));
        // Adds up just the SOL that leaves the fee payer. If the payer sends 1000000000 and
        // 500000000 lamports and another account sends 2000000000, the line reads 1.5 SOL; the
        // third transfer appears in the instruction list alone.
        std::uint64_t lamports = 0;
        for (const auto& instruction : m_request.solana->instructions()) {
            using Kind = SolanaRequestPreview::Instruction::Kind;
            if (instruction.kind == Kind::solTransfer && instruction.from == m_request.solana->feePayer())
                lamports += instruction.amount;
        }
        m_value = addDetail(qtTrId("Chat_Wallet_Value"), unitsText(BigUInt(lamports), solanaDecimals) + QStringLiteral(" SOL"));
        m_value->setObjectName(QStringLiteral("chatWalletSheet.value"));
    }
    if (m_request.answered)
        addWarning(qtTrId("Chat_Wallet_Answered"))->setObjectName(QStringLiteral("chatWalletSheet.answered"));

    // The EVM text names tokens by chain, so it starts empty and refresh() writes it. The Solana
    // text does not depend on the choice and is set once.
    if (m_request.evm)
        setContent(qtTrId("Chat_Wallet_Call_Data"), QString());
    else if (m_request.solana)
        setContent(qtTrId("Chat_Wallet_Instructions"), solanaDescription(*m_request.solana, m_request.assets));
    // Has to come last: it writes to m_to and m_value, which exist only after the details were
    // added.
    refresh();
}

std::optional<Blockchain> ChatTransactionSheet::effectiveChain() const
{
    // A valid pick comes first, then the sole chain. With two chains and no pick the result is
    // empty, which keeps confirming off.
    if (m_selected && *m_selected >= 0 && *m_selected < m_request.chains.size())
        return m_request.chains.at(*m_selected);
    if (m_request.chains.size() == 1)
        return m_request.chains.front();
    return std::nullopt;
}

void ChatTransactionSheet::selectChain(int index)
{
    // An index outside the list, such as -1 for no item, leaves the earlier choice in force.
    if (index < 0 || index >= m_request.chains.size())
        return;
    m_selected = index;
    // Brings the menu in line when the chain was chosen by a call and not through the menu.
    if (m_chainMenu && m_chainMenu->currentIndex() != index)
        m_chainMenu->setCurrentIndex(index);
    refresh();
}

void ChatTransactionSheet::refresh()
{
    const std::optional<Blockchain> chain = effectiveChain();
    setConfirmAllowed(chain.has_value());
    if (m_chainMenu) {
        // The placeholder asks for a chain in red until one is picked.
        QPalette palette = m_chainMenu->palette();
        const QColor red = kit::Colors::color(ColorResource::aRed);
        palette.setColor(QPalette::PlaceholderText, red);
        palette.setColor(QPalette::ButtonText, chain ? kit::Colors::color(ColorResource::aPrimary) : red);
        m_chainMenu->setPalette(palette);
    }
    // What follows depends on the chain only for EVM requests; m_to is not even created for the
    // others.
    if (!m_request.evm)
        return;
    const EvmRequestPreview& preview = *m_request.evm;
    // Starts again from the bare address and not from the label's text, so repeated refreshes do
    // not pile up symbols.
    QString to = addressText(preview.to());
    if (chain) {
        if (const BlockchainToken* token = listedToken(m_request.assets, chain->chainId, to))
            to += QStringLiteral(" (") + token->symbol + QLatin1Char(')');
    }
    m_to->setText(to);
    m_value->setText(evmValueText(preview, chain, m_request.assets));
    updateContent(evmCallDescription(preview, chain, m_request.assets));
}

QString ChatTransactionSheet::evmValueText(const EvmRequestPreview& preview, const std::optional<Blockchain>& chain,
                                           const WalletAssetList& assets)
{
    const QString amount = unitsText(preview.value(), evmNativeDecimals);
    if (chain) {
        // The native coin is looked up as the chain's asset without a contract address, and its
        // listed decimals replace the assumed 18. Without a chain or a listing, the amount uses 18
        // decimals and a general name for the coin.
        if (const BlockchainToken* coin = listedToken(assets, chain->chainId, QString()))
            return unitsText(preview.value(), int(coin->decimal)) + QLatin1Char(' ') + coin->symbol;
    }
    return amount + QLatin1Char(' ') + qtTrId("Chat_Wallet_Native_Coin");
}

QString ChatTransactionSheet::evmCallDescription(const EvmRequestPreview& preview, const std::optional<Blockchain>& chain,
                                                 const WalletAssetList& assets)
{
    using Kind = EvmRequestPreview::CallKind;
    if (preview.callKind() == Kind::none)
        return qtTrId("Chat_Wallet_No_Call_Data");
    QStringList lines;
    lines << qtTrId("Chat_Wallet_Data_Length").arg(preview.data().size());
    if (const auto selector = preview.selector())
        lines << qtTrId("Chat_Wallet_Data_Selector").arg(QStringLiteral("0x") + QString::fromStdString(crypto::toHex(*selector)));
    // For token calls the transaction's recipient is the token contract itself, so its address
    // leads to symbol and decimals; the one who receives or may spend the tokens is callTarget().
    const QString contract = addressText(preview.to());
    // Evaluated only in the cases that use them, since not every kind of call has an amount or a
    // target.
    const auto amount = [&] { return tokenAmountText(preview.callAmount(), chain, assets, contract); };
    const auto target = [&] { return preview.callTarget() ? addressText(*preview.callTarget()) : QString(); };
    switch (preview.callKind()) {
    case Kind::transfer: lines << qtTrId("Chat_Wallet_Data_Transfer").arg(amount(), target()); break;
    case Kind::approve:
        // An unlimited approval is put in words; as a number it would be a long row of digits that
        // is easy to misread.
        lines << (preview.grantsUnlimitedAccess() ? qtTrId("Chat_Wallet_Data_Approve_Unlimited").arg(target())
                                                  : qtTrId("Chat_Wallet_Data_Approve").arg(target(), amount()));
        break;
    case Kind::transferFrom:
        lines << qtTrId("Chat_Wallet_Data_Transfer_From")
                     .arg(amount(), preview.callOwner() ? addressText(*preview.callOwner()) : QString(), target());
        break;
    case Kind::setApprovalForAll:
        // The same call grants and withdraws access to a whole collection; its flag decides which
        // sentence is shown.
        lines << (preview.callApproved() ? qtTrId("Chat_Wallet_Data_Approval_For_All").arg(target())
                                         : qtTrId("Chat_Wallet_Data_Revoke_For_All").arg(target()));
        break;
    case Kind::unknown: lines << qtTrId("Chat_Wallet_Data_Unknown"); break;
    case Kind::none: break;
    }
    // The raw bytes follow every reading of the call, an unknown one included, so the user can
    // compare the sentence with the data to be signed.
    lines << QString() << qtTrId("Chat_Wallet_Data_Bytes")
          << QStringLiteral("0x") + QString::fromStdString(crypto::toHex(preview.data()));
    return lines.join(QLatin1Char('\n'));
}

QString ChatTransactionSheet::solanaDescription(const SolanaRequestPreview& preview, const WalletAssetList& assets)
{
    using Kind = SolanaRequestPreview::Instruction::Kind;
    QStringList lines;
    int number = 0;
    for (const SolanaRequestPreview::Instruction& instruction : preview.instructions()) {
        const QString name = SolanaRequestPreview::programName(instruction.program);
        // The address is shown even for a program with a known name, which goes in front: "name
        // (address)".
        QString program = keyText(instruction.program);
        if (!name.isEmpty())
            program = name + QStringLiteral(" (") + program + QLatin1Char(')');
        QString what;
        switch (instruction.kind) {
        case Kind::solTransfer:
            what = qtTrId("Chat_Wallet_Sol_Transfer")
                       .arg(unitsText(BigUInt(instruction.amount), solanaDecimals) + QStringLiteral(" SOL"),
                            keyText(instruction.from), keyText(instruction.to));
            break;
        case Kind::tokenTransfer:
        case Kind::tokenTransferChecked:
            what = qtTrId("Chat_Wallet_Data_Transfer_From")
                       .arg(solanaTokenAmountText(instruction, assets), keyText(instruction.from), keyText(instruction.to));
            break;
        // Instructions of other kinds are not interpreted; the line gives just the size of their
        // data.
        case Kind::other: what = qtTrId("Chat_Wallet_Program_Data").arg(instruction.dataSize); break;
        }
        // Two lines per instruction: its number, counted from 1 in the order of the message, with
        // the program, then the indented effect.
        lines << QStringLiteral("%1. %2").arg(++number).arg(program) << QStringLiteral("    ") + what;
    }
    // Explains why some accounts above may appear without an address.
    if (!preview.transaction().message.addressTableLookups.empty())
        lines << QString() << qtTrId("Chat_Wallet_Lookup_Tables");
    return lines.join(QLatin1Char('\n'));
}

} // namespace quorvel
