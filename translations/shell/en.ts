<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>Write to support</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>Copy code</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel. All rights reserved.</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>Invitation codes</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>Invite</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>Market</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>Select an agent, or create one to get started</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>Open the agents' browser</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>Open the web wallet</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>The keyring could not be read</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>Welcome! Sign in to continue</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>Sign out</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>Sign up</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>Don't have an account?</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>Terms of Service</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>A new version is available</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>A new version of the agents' browser is available. Download and install it now?</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>New agent dependencies are available. Download and install them now?</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>A new Python runtime for desktop agents is available. Download and install it now?</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>User ID</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Wallet</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
</context>
</TS>
