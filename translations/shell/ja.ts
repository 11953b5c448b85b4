<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>アカウント</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>コンソール</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>サポートに連絡</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>コードをコピー</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel. 無断転載を禁じます。</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>メールアドレス</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>招待コード</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>招待</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>マーケット</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>エージェントを選択するか、新しく作成して始めましょう</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>エージェント用ブラウザを開く</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>Web ウォレットを開く</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>電話番号</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>プライバシーポリシー</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>プロフィール</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>キーリングを読み取れませんでした</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>サインイン</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>ようこそ。続けるにはサインインしてください</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>サインアウト</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>新規登録</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>アカウントをお持ちでない場合</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>利用規約</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>外観</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>新しいバージョンがあります</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>アップグレード</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>エージェント用ブラウザの新しいバージョンがあります。今すぐダウンロードしてインストールしますか？</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>エージェントの新しい依存関係があります。今すぐダウンロードしてインストールしますか？</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>デスクトップエージェント用の新しい Python ランタイムがあります。今すぐダウンロードしてインストールしますか？</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>ユーザー ID</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>ウォレット</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
</context>
</TS>
