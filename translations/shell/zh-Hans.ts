<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>联系支持</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>复制邀请码</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel。保留所有权利。</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>邮箱</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>邀请码</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>邀请</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>市场</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>选择一个智能体，或创建一个新的开始使用</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>打开智能体浏览器</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>打开网页钱包</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>手机号</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>个人资料</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>无法读取密钥环</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>登录</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>欢迎！请登录以继续</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>退出登录</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>注册</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>还没有账号？</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>服务条款</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>有新版本可用</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>智能体浏览器有新版本。现在下载并安装吗？</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>有新的智能体依赖项。现在下载并安装吗？</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>桌面智能体有新的 Python 运行环境。现在下载并安装吗？</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>用户 ID</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>钱包</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>微信</translation>
    </message>
</context>
</TS>
