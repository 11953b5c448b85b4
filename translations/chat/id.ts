<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>Tombol bertindak atas permintaan agen; periksa sebelum mengonfirmasi.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>Kirim pesan ke agen…</translation>
    </message>
    <message id="Blockchain_Select_Tip">
        <source>Select a network</source>
        <translation>Pilih jaringan</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>Kirim</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>Hentikan</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>Akun</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>Agen</translation>
    </message>
    <message id="Chat_Wallet_Answered">
        <source>You have already answered this request in the chat.</source>
        <translation>Anda sudah menjawab permintaan ini di obrolan.</translation>
    </message>
    <message id="Chat_Wallet_Call_Data">
        <source>Call data</source>
        <translation>Data panggilan</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>Konfirmasi</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>Hubungkan dompet agen</translation>
    </message>
    <message id="Chat_Wallet_Data_Approval_For_All">
        <source>Allows %1 to move every token of this collection</source>
        <translation>Mengizinkan %1 memindahkan semua token koleksi ini</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve">
        <source>Allows %1 to spend %2</source>
        <translation>Mengizinkan %1 membelanjakan %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve_Unlimited">
        <source>Allows %1 to spend an unlimited amount of this token</source>
        <translation>Mengizinkan %1 membelanjakan token ini tanpa batas</translation>
    </message>
    <message id="Chat_Wallet_Data_Bytes">
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message id="Chat_Wallet_Data_Length">
        <source>Length: %1 bytes</source>
        <translation>Panjang: %1 byte</translation>
    </message>
    <message id="Chat_Wallet_Data_Revoke_For_All">
        <source>Withdraws the permission of %1 for this collection</source>
        <translation>Mencabut izin %1 untuk koleksi ini</translation>
    </message>
    <message id="Chat_Wallet_Data_Selector">
        <source>Function selector: %1</source>
        <translation>Pemilih fungsi: %1</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer">
        <source>Token transfer of %1 to %2</source>
        <translation>Transfer token %1 ke %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer_From">
        <source>Token transfer of %1 from %2 to %3</source>
        <translation>Transfer token %1 dari %2 ke %3</translation>
    </message>
    <message id="Chat_Wallet_Data_Unknown">
        <source>Unknown function: only the bytes below say what it does</source>
        <translation>Fungsi tidak dikenal: hanya byte di bawah yang menunjukkan fungsinya</translation>
    </message>
    <message id="Chat_Wallet_Fee">
        <source>Fee</source>
        <translation>Biaya</translation>
    </message>
    <message id="Chat_Wallet_Fee_Payer">
        <source>Fee payer</source>
        <translation>Pembayar biaya</translation>
    </message>
    <message id="Chat_Wallet_Fee_When_Sending">
        <source>set when sending, at the standard gas price</source>
        <translation>ditetapkan saat mengirim, dengan harga gas standar</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Hanya agen obrolan ini yang dapat meminta dompetnya</translation>
    </message>
    <message id="Chat_Wallet_From">
        <source>From</source>
        <translation>Dari</translation>
    </message>
    <message id="Chat_Wallet_Instructions">
        <source>Instructions</source>
        <translation>Instruksi</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Account">
        <source>an account from an address table</source>
        <translation>akun dari tabel alamat</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Tables">
        <source>Some accounts come from address tables and are shown only as such.</source>
        <translation>Beberapa akun berasal dari tabel alamat dan hanya ditampilkan demikian.</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Pesan</translation>
    </message>
    <message id="Chat_Wallet_Message_Cut">
        <source>Shown in part: the message has %1 bytes.</source>
        <translation>Ditampilkan sebagian: pesan berisi %1 byte.</translation>
    </message>
    <message id="Chat_Wallet_Native_Coin">
        <source>(native coin)</source>
        <translation>(koin asli)</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Jaringan</translation>
    </message>
    <message id="Chat_Wallet_No_Call_Data">
        <source>None: a plain payment</source>
        <translation>Tidak ada: pembayaran biasa</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Kata sandi dompet</translation>
    </message>
    <message id="Chat_Wallet_Program_Data">
        <source>%1 bytes of instruction data</source>
        <translation>%1 byte data instruksi</translation>
    </message>
    <message id="Chat_Wallet_Prompt">
        <source>Agent's note</source>
        <translation>Catatan agen</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data">
        <source>Raw data, %1 bytes: the bytes shown in hex are signed.</source>
        <translation>Data mentah, %1 byte: byte yang ditampilkan dalam hex yang ditandatangani.</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data_Text">
        <source>As text: %1</source>
        <translation>Sebagai teks: %1</translation>
    </message>
    <message id="Chat_Wallet_Request_Chain_Id">
        <source>chainId %1</source>
        <translation>chainId %1</translation>
    </message>
    <message id="Chat_Wallet_Select_Chain">
        <source>Select a network</source>
        <translation>Pilih jaringan</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Tandatangani pesan</translation>
    </message>
    <message id="Chat_Wallet_Sol_Transfer">
        <source>Transfer of %1 from %2 to %3</source>
        <translation>Transfer %1 dari %2 ke %3</translation>
    </message>
    <message id="Chat_Wallet_Spender">
        <source>Spender</source>
        <translation>Pembelanja</translation>
    </message>
    <message id="Chat_Wallet_Token">
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message id="Chat_Wallet_Amount">
        <source>Amount</source>
        <translation>Jumlah</translation>
    </message>
    <message id="Chat_Wallet_Unlimited">
        <source>Unlimited</source>
        <translation>Tanpa batas</translation>
    </message>
    <message id="Chat_Wallet_To">
        <source>To</source>
        <translation>Ke</translation>
    </message>
    <message id="Chat_Wallet_Token_Units">
        <source>%1 base units</source>
        <translation>%1 unit dasar</translation>
    </message>
    <message id="Chat_Wallet_Transaction_Title">
        <source>Approve transaction</source>
        <translation>Setujui transaksi</translation>
    </message>
    <message id="Chat_Wallet_Unlimited_Warning">
        <source>This request gives another account unlimited access to your tokens.</source>
        <translation>Permintaan ini memberi akun lain akses tanpa batas ke token Anda.</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply">
        <source>The transaction was sent, but the answer could not reach the agent:</source>
        <translation>Transaksi telah dikirim, tetapi jawabannya tidak sampai ke agen:</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply_Title">
        <source>Transaction sent</source>
        <translation>Transaksi terkirim</translation>
    </message>
    <message id="Chat_Wallet_Value">
        <source>Value</source>
        <translation>Nilai</translation>
    </message>
    <message id="Chat_Message_Cut">
        <source>This message is long: only its beginning is shown.</source>
        <translation>Pesan ini panjang: hanya bagian awalnya yang ditampilkan.</translation>
    </message>
    <message id="Chat_Message_Show_Full">
        <source>Show full text</source>
        <translation>Tampilkan teks lengkap</translation>
    </message>
    <message id="Chat_Copy_Selection">
        <source>Copy Selection</source>
        <translation>Salin Pilihan</translation>
    </message>
    <message id="Chat_Select_All">
        <source>Select All</source>
        <translation>Pilih Semua</translation>
    </message>
    <message id="Chat_Message_Full_Text">
        <source>Full message</source>
        <translation>Pesan lengkap</translation>
    </message>
    <message id="Wallet_Connect">
        <source>Connect</source>
        <translation>Hubungkan</translation>
    </message>
    <message id="Wallet_Sign">
        <source>Sign</source>
        <translation>Tanda tangani</translation>
    </message>
</context>
</TS>
