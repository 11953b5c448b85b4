// The loaded wallet: creation from a mnemonic, per-agent derivations, private keys, address
// checks, and its secret item in a real (private) Secret Service.
#include "support/ChildTestRun.h"
#include "support/RunTask.h"
#include "support/TestWallet.h"

#include "model/Constants.h"
#include "platform/SecretStore.h"
#include "platform/SecretStoreError.h"
#include "wallet/Wallet.h"
#include "wallet/core/Base58.h"
#include "wallet/core/Hex.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::test::runTask;
using Kind = KeystoreError::Kind;

namespace {

// Runs f and returns the kind of the KeystoreError it throws; other exceptions pass through and
// fail the test. When nothing is thrown, the returned alreadyExists is a kind that no test here
// expects, so the caller's comparison fails as well.
template <typename F>
Kind keystoreErrorOf(F&& f)
{
    try {
        f();
    } catch (const KeystoreError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no keystore error";
    return Kind::alreadyExists;
}

std::string hexOf(const crypto::SecureBytes& bytes)
{
    return crypto::toHex(bytes);
}

// Gives each test its own store and item, so that stored text can be compared with the wallet in
// memory.
class WalletTest : public ::testing::Test {
protected:
    // The random UUID in the service name keeps items of other tests and earlier runs out of
    // sight, which the checks for a missing item rely on.
    SecretStore m_store{QStringLiteral("quorvel.test.wallet.") + QUuid::createUuid().toString(QUuid::WithoutBraces)};
    // Built from m_store, so it must stay declared after it: members are initialised in
    // declaration order.
    WalletSecretItem m_item{m_store, QStringLiteral("Wallet Under Test")};

    // Reads the item straight from the store and not through Wallet, so it shows what was really
    // written. Empty when there is no item.
    std::optional<QString> storedText() { return runTask(m_store.read(m_item.name)); }

    // Creates a wallet in m_item. An index derives that agent's accounts at once; std::nullopt
    // derives none. The password holds a non-ASCII letter, so its text encoding is exercised too.
    WalletPtr create(std::optional<std::int64_t> index, bool skip = false, QString mnemonic = test::kMnemonic)
    {
        return runTask(Wallet::create(QStringLiteral("pässword"), mnemonic, index, skip, m_item));
    }
};

} // namespace

TEST_F(WalletTest, CreateForAnAgentStoresAddressesWithoutKeys)
{
    const WalletPtr wallet = create(12);
    const auto& derivations = wallet->keystore().derivations();
    ASSERT_TRUE(derivations);
    ASSERT_EQ(derivations->size(), 1u);
    EXPECT_EQ((*derivations)[0].index, 12);
    EXPECT_EQ((*derivations)[0].addresses.size(), 2u);
    // Creation records the addresses but no private keys, and hasDerivation reports stored keys,
    // not stored addresses. That is why it is false for 12 although the entry exists.
    EXPECT_FALSE((*derivations)[0].ciphertexts);
    EXPECT_FALSE(wallet->hasDerivation(12));
    EXPECT_TRUE(wallet->address(WalletChainType::eip155, 12)->startsWith(QStringLiteral("0x")));
    const QString solana = *wallet->address(WalletChainType::solana, 12);
    std::vector<std::uint8_t> key;
    EXPECT_TRUE(crypto::base58Decode(key, solana.toStdString()));
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(*wallet->chainAddress(WalletChainType::solana, 12), QStringLiteral("solana:") + solana);
    // An index that was not derived has no address; asking for one does not derive it.
    EXPECT_FALSE(wallet->address(WalletChainType::eip155, 13));
    EXPECT_FALSE(wallet->chainAddress(WalletChainType::solana, 13));

    // The item holds the Base64 of the compact document, and reads back as the same wallet.
    EXPECT_EQ(storedText(), wallet->keychainText());
    EXPECT_EQ(QByteArray::fromBase64(wallet->keychainText().toLatin1()).toStdString(), wallet->keystore().jsonData());
    const WalletPtr loaded = runTask(Wallet::load(m_item));
    ASSERT_TRUE(loaded);
    // The reloaded wallet must be equal and also have the same qHash, as Qt's hash containers
    // require of equal values.
    EXPECT_EQ(*loaded, *wallet);
    EXPECT_EQ(loaded->keystore().jsonData(), wallet->keystore().jsonData());
    EXPECT_EQ(qHash(*loaded), qHash(*wallet));
}

TEST_F(WalletTest, KnownAccountsAndTypedMnemonics)
{
    // Case, tabs, line breaks and extra spaces must not matter: these twelve untidy words have to
    // give the addresses of the plain phrase.
    const WalletPtr wallet = create(0, false,
                                    QStringLiteral("  Abandon ABANDON abandon\tabandon abandon abandon abandon\n"
                                                   "abandon abandon abandon abandon  about \n"));
    EXPECT_EQ(wallet->address(WalletChainType::eip155, 0), QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94"));
    EXPECT_EQ(wallet->address(WalletChainType::solana, 0), QStringLiteral("HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk"));
    EXPECT_EQ(Wallet::derivationPath(WalletChainType::eip155, 0), QStringLiteral("m/44'/60'/0'/0/0"));
    EXPECT_EQ(Wallet::derivationPath(WalletChainType::solana, 0), QStringLiteral("m/44'/501'/0'/0'"));
    // For Solana the agent index is the third, hardened component: 7 gives 7' there and leaves the
    // rest of the path unchanged.
    EXPECT_EQ(Wallet::derivationPath(WalletChainType::solana, 7), QStringLiteral("m/44'/501'/7'/0'"));

    // Without an agent, nothing is derived.
    const WalletPtr bare = create(std::nullopt, true);
    // The derivation list exists but is empty, which differs from an absent list.
    EXPECT_TRUE(bare->keystore().derivations()->empty());
    EXPECT_NE(*bare, *wallet);
}

TEST_F(WalletTest, DerivingWithAndWithoutKeys)
{
    const WalletPtr wallet = create(12);
    // The entropy is decrypted once and handed to each deriveAccounts call, which therefore needs
    // no password. The UTF-8 bytes here must match what Wallet::create made of its QString
    // password.
    const auto entropy = wallet->keystore().decryptEntropy("pässword");
    runTask(wallet->deriveAccounts(5, entropy, false));
    // Deriving 12 again replaces its entry where it stands, and 5 was added behind it. The list is
    // therefore 12, 5 with no duplicate, and 12 now has keys.
    runTask(wallet->deriveAccounts(12, entropy, true));
    const auto& derivations = *wallet->keystore().derivations();
    ASSERT_EQ(derivations.size(), 2u);
    EXPECT_EQ(derivations[0].index, 12);
    ASSERT_TRUE(derivations[0].ciphertexts);
    // The ciphertexts follow the chain order, EVM first. Their sizes equal those of the plain
    // keys, 32 and 64 bytes, so the encryption adds no length.
    EXPECT_EQ((*derivations[0].ciphertexts)[0].size(), 32u);
    EXPECT_EQ((*derivations[0].ciphertexts)[1].size(), 64u);
    EXPECT_TRUE(wallet->hasDerivation(12));
    EXPECT_FALSE(wallet->hasDerivation(5));
    EXPECT_EQ(storedText(), wallet->keychainText());

    // The stored keys are the derived ones, readable without the password.
    const QString evm = *wallet->chainAddress(WalletChainType::eip155, 12);
    const QString sol = *wallet->chainAddress(WalletChainType::solana, 12);
    const auto evmKey = wallet->privateKey(WalletChainType::eip155, 12, QStringLiteral("pässword"));
    const auto solKey = wallet->privateKey(WalletChainType::solana, 12, QStringLiteral("pässword"));
    EXPECT_EQ(evmKey.size(), 32u);
    EXPECT_EQ(solKey.size(), 64u);
    // derivationPrivateKey finds a stored key by index and full chain address, without a password.
    // It must equal the key that privateKey obtains with the password.
    EXPECT_EQ(hexOf(wallet->keystore().derivationPrivateKey(12, evm.toStdString())), hexOf(evmKey));
    EXPECT_EQ(hexOf(wallet->keystore().derivationPrivateKey(12, sol.toStdString())), hexOf(solKey));

    // Deriving without keys also drops keys stored earlier for that index. The entry keeps its
    // addresses' place at the front of the list, and the stored item is rewritten to match.
    runTask(wallet->deriveAccounts(12, entropy, false));
    EXPECT_FALSE(wallet->hasDerivation(12));
    EXPECT_EQ(wallet->keystore().derivations()->front().index, 12);
    EXPECT_EQ(storedText(), wallet->keychainText());
}

TEST_F(WalletTest, WrongPasswordsAndBadMnemonics)
{
    const WalletPtr wallet = create(12);
    EXPECT_EQ(keystoreErrorOf([&] { (void)wallet->privateKey(WalletChainType::eip155, 12, QStringLiteral("password")); }),
              Kind::invalidPassword);

    // The item is removed first so that the final check means something: if it is still absent,
    // none of the failed creations wrote anything.
    runTask(Wallet::remove(m_item));
    // In order: twelve known words with a wrong checksum, only eleven words, a word that is not in
    // the list, and a null string. All of them must give the same error kind.
    const QString bad[] = {
        QStringLiteral("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon"),
        QStringLiteral("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about"),
        QStringLiteral("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abuot"),
        QString(),
    };
    for (const auto& mnemonic : bad) {
        EXPECT_EQ(keystoreErrorOf([&] { (void)create(12, false, mnemonic); }), Kind::invalidMnemonics) << mnemonic.toStdString();
    }
    EXPECT_EQ(storedText(), std::nullopt);
}

TEST_F(WalletTest, AccountIndexOutOfRangeIsAnError)
{
    // Valid indexes run from 0 to 2^31 - 1, the range of a hardened path component. 2^32 is
    // included because cutting it to 32 bits would turn it into the valid index 0.
    const std::int64_t outOfRange[] = {-1, std::int64_t(1) << 31, std::int64_t(1) << 32, INT64_MAX};
    for (std::int64_t index : outOfRange) {
        EXPECT_EQ(keystoreErrorOf([&] { (void)create(index); }), Kind::invalidPrivateKey) << index;
    }
    EXPECT_EQ(storedText(), std::nullopt);

    // 2147483647 is 2^31 - 1, the highest index that must still work.
    const WalletPtr wallet = create(2147483647);
    EXPECT_TRUE(wallet->address(WalletChainType::eip155, 2147483647));
    const std::string before = wallet->keystore().jsonData();
    const auto entropy = wallet->keystore().decryptEntropy("pässword");
    for (std::int64_t index : outOfRange) {
        // The index has to be rejected before anything changes: the checks after the loop find
        // both the document in memory and the stored item as they were.
        EXPECT_EQ(keystoreErrorOf([&] { runTask(wallet->deriveAccounts(index, entropy, true)); }), Kind::invalidPrivateKey)
            << index;
        // The password is correct, so the index alone causes the error, and it must do so on both
        // chains.
        for (auto type : allWalletChainTypes) {
            EXPECT_EQ(keystoreErrorOf([&] { (void)wallet->privateKey(type, index, QStringLiteral("pässword")); }),
                      Kind::invalidPrivateKey)
                << index;
        }
    }
    EXPECT_EQ(wallet->keystore().jsonData(), before);
    EXPECT_EQ(storedText(), wallet->keychainText());
}

TEST_F(WalletTest, StoredItemEdgeCases)
{
    // A missing item, text that is not Base64, and Base64 of JSON that is not a keystore all load
    // as null. None of them throws, so a caller cannot tell them apart.
    EXPECT_EQ(runTask(Wallet::load(m_item)), nullptr);
    runTask(m_store.write(m_item.name, QStringLiteral("not base64 !!")));
    EXPECT_EQ(runTask(Wallet::load(m_item)), nullptr);
    runTask(m_store.write(m_item.name, QString::fromLatin1(QByteArray("{\"id\":1}").toBase64())));
    EXPECT_EQ(runTask(Wallet::load(m_item)), nullptr);
    const WalletPtr wallet = create(1);
    ASSERT_TRUE(runTask(Wallet::load(m_item)));
    runTask(Wallet::remove(m_item));
    EXPECT_EQ(runTask(Wallet::load(m_item)), nullptr);
    // Removing an item that is already gone is not an error, so removal can be repeated.
    EXPECT_NO_THROW(runTask(Wallet::remove(m_item)));
    EXPECT_EQ(Wallet::fromKeychainText(QString(), m_item), nullptr);
}

// Each wallet reads and writes only the item it was given: two items of one store stay apart, and
// the deployment's own item is never touched.
TEST_F(WalletTest, ItemsNamedByTheCallerStayApart)
{
    // Shares the store with m_item and differs only in name, so the name alone must keep the two
    // wallets apart.
    const WalletSecretItem other{m_store, QStringLiteral("Second Wallet")};
    const WalletPtr first = create(1);
    const WalletPtr second = runTask(Wallet::create(QStringLiteral("pw"), test::kMnemonic, 2, false, other));
    EXPECT_EQ(second->secretItem().name, other.name);
    const auto entropy = second->keystore().decryptEntropy("pw");
    // Writes the second wallet again after its creation; this later write must also go to its own
    // item and leave the first one unchanged.
    runTask(second->deriveAccounts(3, entropy, false));

    EXPECT_EQ(storedText(), first->keychainText());
    EXPECT_EQ(runTask(m_store.read(other.name)), second->keychainText());
    // Looks for the default item name in this same store, which would reveal a wallet that ignored
    // the name it was given.
    EXPECT_EQ(runTask(m_store.read(Constants::walletKeychainKey())), std::nullopt);
    EXPECT_EQ(*runTask(Wallet::load(other)), *second);
    // A loaded wallet keeps the item it came from, so that later derivations are written back
    // there.
    EXPECT_EQ(runTask(Wallet::load(other))->secretItem().name, other.name);

    runTask(Wallet::remove(other));
    EXPECT_EQ(runTask(Wallet::load(other)), nullptr);
    EXPECT_EQ(*runTask(Wallet::load(m_item)), *first);
}

TEST(WalletAddress, ValidityPerChain)
{
    // The mixed case of this address encodes its checksum, so changing the case of a single letter
    // makes it invalid.
    const QString good = QStringLiteral("0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed");
    // Base58 text of 32 and of 31 bytes: both decode, but only the first has the length of a
    // Solana public key.
    const QString solana = QString::fromStdString(crypto::base58Encode(std::vector<std::uint8_t>(32, 9)));
    const QString solana31 = QString::fromStdString(crypto::base58Encode(std::vector<std::uint8_t>(31, 9)));
    struct Case {
        QString address;
        QString chainId;
        bool valid;
    };
    // An EVM address in one case throughout carries no checksum and passes; mixed case must match
    // it, so 0x5AAe… fails where 0x5aAe… passes. good.left(41) is one digit short. The chain comes
    // from the part before the colon, ignoring case, and an unknown or empty chain accepts no
    // address.
    const Case cases[] = {
        {good, QStringLiteral("eip155:1"), true},
        {good.toLower(), QStringLiteral("eip155:1"), true},
        {QStringLiteral("0x") + good.mid(2).toUpper(), QStringLiteral("eip155:8453"), true},
        {good.left(41), QStringLiteral("eip155:1"), false},
        {QStringLiteral("0x5AAeb6053F3E94C9b9A09f33669435E7Ef1BeAed"), QStringLiteral("eip155:1"), false},
        {good.mid(2), QStringLiteral("eip155:1"), false},
        {good, QStringLiteral("EIP155"), true},
        {solana, QStringLiteral("solana:5eykt4UsFv8P8NJdTREpY1vzqKqZKvdp"), true},
        {solana31, QStringLiteral("solana:5eykt4UsFv8P8NJdTREpY1vzqKqZKvdp"), false},
        {solana + QLatin1Char(' '), QStringLiteral("solana"), false},
        {good, QStringLiteral("solana:x"), false},
        {good, QStringLiteral("cosmos:hub"), false},
        {good, QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wallet::isValidAddress(c.address, c.chainId), c.valid)
            << c.address.toStdString() << " " << c.chainId.toStdString();

    // Parsing ignores case and whatever follows the colon; a chain without support gives
    // std::nullopt.
    EXPECT_EQ(walletChainTypeFromRawValue(u"Solana"), WalletChainType::solana);
    EXPECT_EQ(walletChainTypeFromRawValue(u"eip155:8453"), WalletChainType::eip155);
    EXPECT_EQ(walletChainTypeFromRawValue(u"EIP155"), WalletChainType::eip155);
    EXPECT_EQ(walletChainTypeFromRawValue(u""), std::nullopt);
    EXPECT_EQ(walletChainTypeFromRawValue(u"bitcoin:000"), std::nullopt);
    EXPECT_EQ(rawValue(WalletChainType::solana), QStringLiteral("solana"));
}

// Failures of the secret store reach the caller. The checks run in a child process whose session
// bus leads nowhere, so the store cannot write, read or remove anything.
TEST(WalletWithoutSecretStore, WriteAndRemoveFailuresAreReported)
{
    // The parent only starts the child and returns. The child runs this same test again, finds
    // isChildTestRun() true and goes on to the checks below.
    if (!test::isChildTestRun()) {
        test::runTestInChild(test::ChildSession::noSessionBus);
        return;
    }

    const WalletSecretItem item{SecretStore(QStringLiteral("quorvel.test.wallet.nobus"), std::chrono::seconds(10)),
                                QStringLiteral("Wallet Under Test")};
    EXPECT_THROW(runTask(Wallet::create(QStringLiteral("pw"), test::kMnemonic, 3, false, item)), SecretStoreError);
    EXPECT_THROW(runTask(Wallet::remove(item)), SecretStoreError);
    // An unreachable store throws, unlike a missing item, which loads as null; a caller can thus
    // tell "no wallet" from "could not look".
    EXPECT_THROW(runTask(Wallet::load(item)), SecretStoreError);

    // A derivation that could not be stored is not kept in memory either.
    Keystore keystore = Keystore::create(Uuid::random(), 1, "pw", std::vector<std::uint8_t>(16, 0));
    // Constructed directly because Wallet::create would already fail at its write. This gives a
    // wallet in memory whose first write is the derivation below.
    Wallet wallet(keystore, item);
    const std::string before = wallet.keystore().jsonData();
    const auto entropy = wallet.keystore().decryptEntropy("pw");
    EXPECT_THROW(runTask(wallet.deriveAccounts(3, entropy, true)), SecretStoreError);
    EXPECT_EQ(wallet.keystore().jsonData(), before);
    EXPECT_FALSE(wallet.address(WalletChainType::eip155, 3));

    // A wallet released while its write is pending is not touched when the write fails.
    auto released = std::make_shared<Wallet>(keystore, item);
    QCoro::Task<void> pending = released->deriveAccounts(4, entropy, true);
    // The write must still be waiting here. Had the task already finished, releasing the wallet
    // next would no longer test a release during the write.
    ASSERT_FALSE(pending.isReady());
    // Drops the test's only reference while the coroutine is suspended. Its failure path must not
    // use a destroyed wallet, and the error still has to reach whoever awaits the task.
    released.reset();
    EXPECT_THROW(runTask(std::move(pending)), SecretStoreError);
}
