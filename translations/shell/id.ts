<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>Akun</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>Konsol</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>Hubungi dukungan</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>Salin kode</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel. Hak cipta dilindungi.</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>Kode undangan</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>Undang</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>Pasar</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>Pilih agen, atau buat agen untuk memulai</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>Buka peramban agen</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>Buka dompet web</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>Telepon</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>Kebijakan Privasi</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>Keyring tidak dapat dibaca</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>Pengaturan</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>Masuk</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>Selamat datang! Masuk untuk melanjutkan</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>Keluar</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>Daftar</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>Belum punya akun?</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>Ketentuan Layanan</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>Tampilan</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>Gelap</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>Terang</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>Sistem</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>Versi baru tersedia</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>Perbarui</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>Versi baru peramban agen tersedia. Unduh dan pasang sekarang?</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>Dependensi agen baru tersedia. Unduh dan pasang sekarang?</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>Runtime Python baru untuk agen desktop tersedia. Unduh dan pasang sekarang?</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>ID Pengguna</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>Versi</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Dompet</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
</context>
</TS>
