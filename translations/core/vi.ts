<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>Số dư thấp</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>Hết số dư</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>Đã sao chép</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>Thử lại</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>Đang xử lý…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>Sao chép</translation>
    </message>
</context>
</TS>
