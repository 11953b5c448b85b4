<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="Preview">
        <source>Preview</source>
        <translation>確認へ</translation>
    </message>
    <message id="Wallet_Address_Invalid">
        <source>The address is not valid for this network</source>
        <translation>このネットワークでは無効なアドレスです</translation>
    </message>
    <message id="Wallet_Amount_Invalid">
        <source>Enter a valid amount</source>
        <translation>有効な金額を入力してください</translation>
    </message>
    <message id="Wallet_Balance_">
        <source>Balance: %1</source>
        <translation>残高：%1</translation>
    </message>
    <message id="Wallet_Fee_Fast">
        <source>Fast</source>
        <translation>高速</translation>
    </message>
    <message id="Wallet_Fee_Invalid">
        <source>Wait for the network fee</source>
        <translation>ネットワーク手数料の見積もりをお待ちください</translation>
    </message>
    <message id="Wallet_Fee_Slow">
        <source>Slow</source>
        <translation>低速</translation>
    </message>
    <message id="Wallet_Fee_Standard">
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message id="Wallet_Insufficient_Balance">
        <source>Insufficient balance</source>
        <translation>残高が不足しています</translation>
    </message>
    <message id="Wallet_Insufficient_Fee">
        <source>Not enough to pay the network fee</source>
        <translation>ネットワーク手数料の残高が不足しています</translation>
    </message>
    <message id="Wallet_Send">
        <source>Send</source>
        <translation>送金</translation>
    </message>
    <message id="Wallet_Send_Amount">
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message id="Wallet_Send_Amount_Placeholder">
        <source>Enter an amount</source>
        <translation>金額を入力</translation>
    </message>
    <message id="Wallet_Send_Fee">
        <source>Network fee</source>
        <translation>ネットワーク手数料</translation>
    </message>
    <message id="Wallet_Send_Finish">
        <source>Sent</source>
        <translation>送金済み</translation>
    </message>
    <message id="Wallet_Send_In_Progress">
        <source>A transfer from this account is already being sent</source>
        <translation>このアカウントからの送金がすでに処理中です</translation>
    </message>
    <message id="Wallet_Send_Pasword_Tip">
        <source>Enter your wallet password to send</source>
        <translation>送金するにはウォレットのパスワードを入力してください</translation>
    </message>
    <message id="Wallet_Send_Review">
        <source>Review</source>
        <translation>送金内容の確認</translation>
    </message>
    <message id="Wallet_Send_Sending">
        <source>Sending…</source>
        <translation>送金中…</translation>
    </message>
    <message id="Wallet_Send_Submitted">
        <source>The transaction was submitted to the network</source>
        <translation>トランザクションをネットワークに送信しました</translation>
    </message>
    <message id="Wallet_Send_To">
        <source>To</source>
        <translation>送金先</translation>
    </message>
    <message id="Wallet_Send_To_Placeholder">
        <source>Enter the receiving address</source>
        <translation>受取アドレスを入力</translation>
    </message>
    <message id="Wallet_Transactions_Explorer">
        <source>View in explorer</source>
        <translation>エクスプローラーで見る</translation>
    </message>
</context>
</TS>
