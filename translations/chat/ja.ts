<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>ボタンはエージェントの依頼で動作します。確認する前によくお確かめください。</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>エージェントにメッセージ…</translation>
    </message>
    <message id="Blockchain_Select_Tip">
        <source>Select a network</source>
        <translation>ネットワークを選択</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>アカウント</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>エージェント</translation>
    </message>
    <message id="Chat_Wallet_Answered">
        <source>You have already answered this request in the chat.</source>
        <translation>このリクエストにはチャットで既に応答しています。</translation>
    </message>
    <message id="Chat_Wallet_Call_Data">
        <source>Call data</source>
        <translation>呼び出しデータ</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>エージェントのウォレットに接続</translation>
    </message>
    <message id="Chat_Wallet_Data_Approval_For_All">
        <source>Allows %1 to move every token of this collection</source>
        <translation>%1 にこのコレクションのすべてのトークンの移動を許可</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve">
        <source>Allows %1 to spend %2</source>
        <translation>%1 に %2 の使用を許可</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve_Unlimited">
        <source>Allows %1 to spend an unlimited amount of this token</source>
        <translation>%1 にこのトークンの無制限の使用を許可</translation>
    </message>
    <message id="Chat_Wallet_Data_Bytes">
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message id="Chat_Wallet_Data_Length">
        <source>Length: %1 bytes</source>
        <translation>長さ：%1 バイト</translation>
    </message>
    <message id="Chat_Wallet_Data_Revoke_For_All">
        <source>Withdraws the permission of %1 for this collection</source>
        <translation>このコレクションに対する %1 の許可を取り消し</translation>
    </message>
    <message id="Chat_Wallet_Data_Selector">
        <source>Function selector: %1</source>
        <translation>関数セレクター：%1</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer">
        <source>Token transfer of %1 to %2</source>
        <translation>トークン送金：%1 を %2 へ</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer_From">
        <source>Token transfer of %1 from %2 to %3</source>
        <translation>トークン送金：%1 を %2 から %3 へ</translation>
    </message>
    <message id="Chat_Wallet_Data_Unknown">
        <source>Unknown function: only the bytes below say what it does</source>
        <translation>不明な関数：何をするかは下のバイト列でしか分かりません</translation>
    </message>
    <message id="Chat_Wallet_Fee">
        <source>Fee</source>
        <translation>手数料</translation>
    </message>
    <message id="Chat_Wallet_Fee_Payer">
        <source>Fee payer</source>
        <translation>手数料の支払者</translation>
    </message>
    <message id="Chat_Wallet_Fee_When_Sending">
        <source>set when sending, at the standard gas price</source>
        <translation>送信時に標準のガス価格で決まります</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>ウォレットを要求できるのはこのチャットのエージェントだけです</translation>
    </message>
    <message id="Chat_Wallet_From">
        <source>From</source>
        <translation>送信元</translation>
    </message>
    <message id="Chat_Wallet_Instructions">
        <source>Instructions</source>
        <translation>命令</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Account">
        <source>an account from an address table</source>
        <translation>アドレステーブルのアカウント</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Tables">
        <source>Some accounts come from address tables and are shown only as such.</source>
        <translation>一部のアカウントはアドレステーブルから読み込まれ、そのようにのみ表示されます。</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message id="Chat_Wallet_Message_Cut">
        <source>Shown in part: the message has %1 bytes.</source>
        <translation>一部のみ表示：メッセージは %1 バイトです。</translation>
    </message>
    <message id="Chat_Wallet_Native_Coin">
        <source>(native coin)</source>
        <translation>（ネイティブコイン）</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message id="Chat_Wallet_No_Call_Data">
        <source>None: a plain payment</source>
        <translation>なし：通常の送金</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>ウォレットのパスワード</translation>
    </message>
    <message id="Chat_Wallet_Program_Data">
        <source>%1 bytes of instruction data</source>
        <translation>%1 バイトの命令データ</translation>
    </message>
    <message id="Chat_Wallet_Prompt">
        <source>Agent's note</source>
        <translation>エージェントのメモ</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data">
        <source>Raw data, %1 bytes: the bytes shown in hex are signed.</source>
        <translation>生データ（%1 バイト）：16 進数で表示されたバイトに署名します。</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data_Text">
        <source>As text: %1</source>
        <translation>テキストとして：%1</translation>
    </message>
    <message id="Chat_Wallet_Request_Chain_Id">
        <source>chainId %1</source>
        <translation>chainId %1</translation>
    </message>
    <message id="Chat_Wallet_Select_Chain">
        <source>Select a network</source>
        <translation>ネットワークを選択</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>メッセージに署名</translation>
    </message>
    <message id="Chat_Wallet_Sol_Transfer">
        <source>Transfer of %1 from %2 to %3</source>
        <translation>送金：%1 を %2 から %3 へ</translation>
    </message>
    <message id="Chat_Wallet_Spender">
        <source>Spender</source>
        <translation>使用者</translation>
    </message>
    <message id="Chat_Wallet_Token">
        <source>Token</source>
        <translation>トークン</translation>
    </message>
    <message id="Chat_Wallet_Amount">
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message id="Chat_Wallet_Unlimited">
        <source>Unlimited</source>
        <translation>無制限</translation>
    </message>
    <message id="Chat_Wallet_To">
        <source>To</source>
        <translation>送信先</translation>
    </message>
    <message id="Chat_Wallet_Token_Units">
        <source>%1 base units</source>
        <translation>%1 基本単位</translation>
    </message>
    <message id="Chat_Wallet_Transaction_Title">
        <source>Approve transaction</source>
        <translation>トランザクションを承認</translation>
    </message>
    <message id="Chat_Wallet_Unlimited_Warning">
        <source>This request gives another account unlimited access to your tokens.</source>
        <translation>このリクエストは別のアカウントにあなたのトークンへの無制限のアクセスを与えます。</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply">
        <source>The transaction was sent, but the answer could not reach the agent:</source>
        <translation>トランザクションは送信されましたが、エージェントへの返信が届きませんでした：</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply_Title">
        <source>Transaction sent</source>
        <translation>トランザクションを送信しました</translation>
    </message>
    <message id="Chat_Wallet_Value">
        <source>Value</source>
        <translation>金額</translation>
    </message>
    <message id="Chat_Message_Cut">
        <source>This message is long: only its beginning is shown.</source>
        <translation>このメッセージは長いため、冒頭のみ表示しています。</translation>
    </message>
    <message id="Chat_Message_Show_Full">
        <source>Show full text</source>
        <translation>全文を表示</translation>
    </message>
    <message id="Chat_Copy_Selection">
        <source>Copy Selection</source>
        <translation>選択範囲をコピー</translation>
    </message>
    <message id="Chat_Select_All">
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message id="Chat_Message_Full_Text">
        <source>Full message</source>
        <translation>メッセージ全文</translation>
    </message>
    <message id="Wallet_Connect">
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message id="Wallet_Sign">
        <source>Sign</source>
        <translation>署名</translation>
    </message>
</context>
</TS>
