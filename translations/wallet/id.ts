<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name></name>
    <message id="Agent_Wallet_Create_">
        <source>Create wallet accounts for %1</source>
        <translation>Buat akun dompet untuk %1</translation>
    </message>
    <message id="Agent_Wallet_Create_Tip">
        <source>The agent gets its own EVM and Solana accounts in this computer's wallet</source>
        <translation>Agen mendapat akun EVM dan Solana sendiri di dompet komputer ini</translation>
    </message>
    <message id="Later">
        <source>Later</source>
        <translation>Nanti</translation>
    </message>
    <message id="Next">
        <source>Next</source>
        <translation>Berikutnya</translation>
    </message>
    <message id="Password.Rule.Length">
        <source>At least 8 characters</source>
        <translation>Minimal 8 karakter</translation>
    </message>
    <message id="Password.Rule.Lowercase">
        <source>A lower-case letter (a–z)</source>
        <translation>Satu huruf kecil (a–z)</translation>
    </message>
    <message id="Password.Rule.Numerical">
        <source>A digit (0–9)</source>
        <translation>Satu angka (0–9)</translation>
    </message>
    <message id="Password.Rule.Uppercase">
        <source>An upper-case letter (A–Z)</source>
        <translation>Satu huruf besar (A–Z)</translation>
    </message>
    <message id="Wallet_Asset">
        <source>Asset</source>
        <translation>Aset</translation>
    </message>
    <message id="Wallet_AutoPayment">
        <source>Auto-payment</source>
        <translation>Pembayaran otomatis</translation>
    </message>
    <message id="Wallet_AutoPayment_Status">
        <source>Let the agent pay by itself</source>
        <translation>Izinkan agen membayar sendiri</translation>
    </message>
    <message id="Wallet_AutoPayment_Warning">
        <source>With auto-payment on, this agent keeps its private keys on this computer and can sign and send payments from its accounts without asking you. Turn it on only for agents you trust, and keep no more in their accounts than they need.</source>
        <translation>Dengan pembayaran otomatis aktif, agen ini menyimpan kunci privatnya di komputer ini dan dapat menandatangani serta mengirim pembayaran dari akunnya tanpa bertanya kepada Anda. Aktifkan hanya untuk agen yang Anda percayai, dan jangan simpan lebih dari yang dibutuhkan di akunnya.</translation>
    </message>
    <message id="Wallet_Backup">
        <source>Back up</source>
        <translation>Cadangkan</translation>
    </message>
    <message id="Wallet_Backup_Offer">
        <source>Your new wallet exists only on this computer. Write down its recovery phrase now, so you can restore it if this computer is lost.</source>
        <translation>Dompet baru Anda hanya ada di komputer ini. Catat frasa pemulihannya sekarang agar dapat dipulihkan jika komputer ini hilang.</translation>
    </message>
    <message id="Wallet_Balance">
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message id="Wallet_Chain_Type">
        <source>Chain</source>
        <translation>Rantai</translation>
    </message>
    <message id="Wallet_Create">
        <source>Create a new wallet</source>
        <translation>Buat dompet baru</translation>
    </message>
    <message id="Wallet_Create_Tip">
        <source>A new recovery phrase is generated and kept encrypted on this computer</source>
        <translation>Frasa pemulihan baru dibuat dan disimpan terenkripsi di komputer ini</translation>
    </message>
    <message id="Wallet_Export_PrivateKey">
        <source>Export private key</source>
        <translation>Ekspor kunci privat</translation>
    </message>
    <message id="Wallet_Import">
        <source>Import a wallet</source>
        <translation>Impor dompet</translation>
    </message>
    <message id="Wallet_Import_Tip">
        <source>Restore a wallet from its 12 to 24 recovery words</source>
        <translation>Pulihkan dompet dari 12 hingga 24 kata pemulihannya</translation>
    </message>
    <message id="Wallet_Manage">
        <source>Wallet actions</source>
        <translation>Tindakan dompet</translation>
    </message>
    <message id="Wallet_Mnemonics">
        <source>Recovery phrase</source>
        <translation>Frasa pemulihan</translation>
    </message>
    <message id="Wallet_Mnemonics_Placeholder">
        <source>Enter the words separated by single spaces</source>
        <translation>Masukkan kata-kata dipisahkan satu spasi</translation>
    </message>
    <message id="Wallet_New_Password">
        <source>New password</source>
        <translation>Kata sandi baru</translation>
    </message>
    <message id="Wallet_Password">
        <source>Wallet password</source>
        <translation>Kata sandi dompet</translation>
    </message>
    <message id="Wallet_Pasword_Enter_Placeholder">
        <source>Enter the wallet password</source>
        <translation>Masukkan kata sandi dompet</translation>
    </message>
    <message id="Wallet_Receive">
        <source>Receive</source>
        <translation>Terima</translation>
    </message>
    <message id="Wallet_Receive_Address">
        <source>Address</source>
        <translation>Alamat</translation>
    </message>
    <message id="Wallet_Remove_Warning">
        <source>Without a backup of the recovery phrase, this wallet and the funds of every agent in it are lost for good.</source>
        <translation>Tanpa cadangan frasa pemulihan, dompet ini dan dana setiap agen di dalamnya hilang selamanya.</translation>
    </message>
    <message id="Wallet_Repeat_Password">
        <source>Repeat password</source>
        <translation>Ulangi kata sandi</translation>
    </message>
    <message id="Wallet_Settings">
        <source>Wallet</source>
        <translation>Dompet</translation>
    </message>
    <message id="Wallet_Settings_Backup">
        <source>Back up recovery phrase</source>
        <translation>Cadangkan frasa pemulihan</translation>
    </message>
    <message id="Wallet_Settings_Remove">
        <source>Remove wallet</source>
        <translation>Hapus dompet</translation>
    </message>
    <message id="Wallet_Tokens">
        <source>Tokens</source>
        <translation>Token</translation>
    </message>
    <message id="Wallet_Transactions">
        <source>Transactions</source>
        <translation>Transaksi</translation>
    </message>
    <message id="Wallet_Transactions_Empty_Tip">
        <source>No transactions to show here yet</source>
        <translation>Belum ada transaksi untuk ditampilkan di sini</translation>
    </message>
</context>
</TS>
