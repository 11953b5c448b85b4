<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name></name>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>Đang xử lý…</translation>
    </message>
</context>
</TS>
