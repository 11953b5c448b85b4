<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>为 %1 创建钱包账户</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>智能体将在本机钱包中获得自己的 EVM 和 Solana 账户</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>至少 8 个字符</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>一个小写字母（a–z）</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>一个数字（0–9）</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>一个大写字母（A–Z）</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>资产</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>自动支付</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>允许智能体自行支付</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>开启自动支付后，该智能体会在这台电脑上保存其私钥，并可在不询问你的情况下从其账户签名并发送付款。仅为你信任的智能体开启，并且其账户中不要存放超过所需的资金。</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>备份</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>新钱包只存在于本机。请立即抄写助记词，以便本机丢失时恢复钱包。</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>余额</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>链</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>创建新钱包</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>生成新的助记词，并加密保存在本机</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>导出私钥</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>导入钱包</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>通过 12 至 24 个助记词恢复钱包</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>钱包操作</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>助记词</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>输入助记词，单词之间用一个空格分隔</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>新密码</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>钱包密码</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>请输入钱包密码</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>收款</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>如果没有备份助记词，此钱包及其中所有智能体的资金将永久丢失。</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>重复密码</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>钱包</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>备份助记词</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>移除钱包</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>代币</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>交易记录</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>这里暂无可显示的交易</translation>
    </message>
</context>
</TS>
