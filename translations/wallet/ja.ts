<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>%1 のウォレットアカウントを作成</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>エージェントはこのコンピューターのウォレットに専用の EVM と Solana のアカウントを持ちます</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>後で</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>8 文字以上</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>小文字（a–z）を 1 つ</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>数字（0–9）を 1 つ</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>大文字（A–Z）を 1 つ</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>資産</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>自動支払い</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>エージェントによる自動支払いを許可</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>自動支払いをオンにすると、このエージェントは秘密鍵をこのコンピューターに保持し、確認なしで自分のアカウントから支払いに署名して送信できます。信頼できるエージェントにのみ有効にし、アカウントには必要以上の資金を置かないでください。</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>バックアップ</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>新しいウォレットはこのコンピューターにしかありません。紛失に備えて、今すぐリカバリーフレーズを書き留めてください。</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>残高</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>チェーン</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>新しいウォレットを作成</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>新しいリカバリーフレーズを生成し、このコンピューターに暗号化して保存します</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>秘密鍵をエクスポート</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>ウォレットをインポート</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>12〜24 個のリカバリーワードからウォレットを復元します</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>ウォレットの操作</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>リカバリーフレーズ</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>単語を半角スペース 1 つで区切って入力</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>新しいパスワード</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>ウォレットのパスワード</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>ウォレットのパスワードを入力</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>受け取る</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>リカバリーフレーズのバックアップがないと、このウォレットとすべてのエージェントの資金は永久に失われます。</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>パスワードを再入力</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>ウォレット</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>リカバリーフレーズをバックアップ</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>ウォレットを削除</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>トークン</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>取引</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>ここに表示する取引はまだありません</translation>
    </message>
</context>
</TS>
