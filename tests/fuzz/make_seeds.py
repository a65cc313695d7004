#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (run again after changing a seed)."""
import json
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


# Box files: frames of every value kind and a record of each registered type.
def u32(n):
    return struct.pack("<I", n)


def f64(x):
    return struct.pack("<d", x)


def text(s):
    b = s.encode()
    return bytes([4]) + u32(len(b)) + b


def frame(key, value=None):
    k = bytes([0]) + u32(key) if isinstance(key, int) else bytes([1, len(key.encode())]) + key.encode()
    body = k + (value or b"")
    head = u32(len(body) + 8) + body
    return head + u32(zlib.crc32(head))


def record(type_id, fields):
    return bytes([32 + type_id, len(fields)]) + b"".join(bytes([i]) + v for i, v in fields)


null = b"\x00"
values = [
    null, b"\x01" + f64(7), b"\x02" + f64(120.5), b"\x03\x01", text("Masala Dosa"),
    b"\x05" + u32(3) + b"\x89PN", b"\x06" + u32(2) + f64(1) + f64(2), b"\x07" + u32(1) + f64(0.25),
    b"\x08" + u32(2) + b"\x01\x00", b"\x09" + u32(2) + u32(1) + b"a" + u32(2) + b"bc",
    b"\x0a" + u32(3) + null + text("x") + b"\x0a" + u32(0),
    b"\x0b" + u32(2) + text("k") + b"\x01" + f64(3) + b"\x01" + f64(1) + text("v"),
]
put("box_file_fuzz", "every_kind", b"".join(frame(i, v) for i, v in enumerate(values)))
put("box_file_fuzz", "deletions", frame(0) + frame("a", b"\x03\x01") + frame("a") + frame(3, b"\x01" + f64(7)))
json_map = b"\x0b" + u32(1) + text("kot") + text("K1")
records = {
    0: [(0, b"\x0a" + u32(1) + json_map)],
    1: [(i, null) for i in range(7)],
    2: [(0, b"\x0a" + u32(1) + json_map), (1, json_map), (2, b"\x0a" + u32(0)), (3, json_map),
        (4, text("120.0")), (5, b"\x03\x00"), (6, text("A-1")), (7, text("K1")), (8, text("9")),
        (9, text("cashier"))],
    3: [(0, json_map), (1, b"\x03\x01"), (2, null), (3, text("A-2")), (4, text("ana")), (5, text("9"))],
    4: [(i, text("T%d" % i)) for i in range(6)] + [(6, b"\x0a" + u32(0)), (7, text("A-3")), (8, text("")),
        (9, b"\x0a" + u32(0)), (10, b"\x03\x01")] + [(i, text("")) for i in range(11, 15)],
    6: [(0, text("owner@example.com")), (1, text(""))],
    7: [(0, text("waiter")), (1, text(""))],
    8: [(0, b"\x05" + u32(4) + b"\x89PNG")],
    9: [(0, b"\x0b" + u32(0)), (1, null)],
}
for type_id, fields in records.items():
    put("box_file_fuzz", "record_%d" % type_id, frame("r%d" % type_id, record(type_id, fields)))
put("box_file_fuzz", "torn_tail", frame(1, text("kept")) + frame(2, text("cut"))[:-3])
lost = bytearray(frame(2, text("lost")))
lost[12] ^= 0x40
put("box_file_fuzz", "damaged_middle",
    frame(1, text("kept")) + bytes(lost) + frame(3, text("after")) + frame(4, text("too")))

# Preferences files.
put("preferences_fuzz", "typical", json.dumps({
    "kvprefs.shopId": "9", "kvprefs.isLogin": True, "kvprefs.paperSize": 80,
    "kvprefs.printers": ["a", "b"], "foreign.member": {"x": [1, 2.0, None]}}))
put("preferences_fuzz", "empty_object", "{}")
put("preferences_fuzz", "not_object", "[1,2]")

# Engine.IO / Socket.IO frames.
put("socket_io_fuzz", "open", '0{"sid":"abc","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000}')
put("socket_io_fuzz", "connect", '40{"sid":"xyz"}')
put("socket_io_fuzz", "event", '42["new_order",{"shop_id":"9","order_id":12}]')
put("socket_io_fuzz", "event_ack", '42/admin,7["order",1]')
put("socket_io_fuzz", "ack", '437[true]')
put("socket_io_fuzz", "ping", "2")


def envelope(data, **extra):
    return json.dumps(dict(message="Success", data=data, count=None, response_code="1", **extra))


# Back-end answers.
item = {"ItemId": 5, "ItemName": "Tea", "Price": "20.0", "SizeId": 0, "ItemCode": "T1", "NonVegType": 0,
        "IsSizeAvailable": 1, "IsPreference": 1, "IsCustom": 1,
        "SizeListWidget": [{"SizeName": "Large", "SizeId": 2, "Price": 30.5,
                            "item_tax_list": [{"taxname": "GST", "taxpercentage": "5"}]}],
        "item_tax_list": [{"taxname": "GST", "taxpercentage": 5}],
        "FoodItemCustomizationwidgetList": [{"CustomCatName": "Extras", "SelectionType": 0, "IsMandatory": 1,
            "ingredientwidgetList": [{"IngredientId": 1, "IngredientName": "Honey", "Price": 5,
                                      "IsSizeAvalilable": 1, "FoodSubTypeList": [{"SizeName": "Large", "Price": 7}]}]}],
        "FooditemprefrencewidgetList": [{"Name": "Sugar", "IsMandatory": 0, "max_selection": 1,
                                         "PrefOptionList": [{"Name": "Less"}]}]}
menu = {"CategoryList": [{"CategryId": 1, "CategryName": "Drinks", "ItemListWidget": [item]}]}
put("menu_answer_fuzz", "menu", envelope(json.dumps(menu)))
put("menu_answer_fuzz", "escaped", '{"data":"{\\"CategoryList\\":[]}\\u00e9","message":"x"}')
put("shop_details_fuzz", "shop", envelope(json.dumps({
    "ShopName": "Kavrello Cafe", "currency_symbol": "Rs.", "ShopAddress": "1 Main Road", "ShopOwenerEmail": "o@example.com",
    "MobileNo": "999", "ShopLogo": "logo.png", "shop_country": "India", "item_code_type": 0, "country_code": "+91"})))
order = {"customer_name": "Ana", "currency": "Rs.", "shop_id": "9", "table_no": "", "order_item": []}
put("past_orders_fuzz", "orders", envelope(json.dumps([
    {"pos_order_id": "A-1", "order_object": json.dumps(order), "pos_user_name": "ana"},
    {"pos_order_id": 7, "order_object": "{}", "pos_user_name": None}])))
put("past_orders_fuzz", "none", json.dumps({"message": "No any records found!", "data": "[]"}))
put("table_list_fuzz", "tables", json.dumps({"success": True, "message": "ok", "responseCode": 1,
    "data": [{"table_no": "T1", "capacity": 4}, {"table_no": 2}]}))
put("version_check_fuzz", "version", envelope(json.dumps([{"w_desktop_version": "1.13.0", "update_type": 0}])))
put("version_check_fuzz", "required", envelope(json.dumps([{"w_desktop_version": "2.0.0", "update_type": 1}])))
put("api_envelope_fuzz", "first", envelope("[1,2.0]"))
put("api_envelope_fuzz", "second", json.dumps({"success": False, "data": None, "message": "no", "responseCode": 0}))

# Values nested at the bound of the JSON decoders, past it, far past it, cut short, and no JSON.
bound = 512
put("outside_json_fuzz", "at_the_bound", "[" * bound + "]" * bound)
put("outside_json_fuzz", "past_the_bound", "[" * (bound + 1) + "]" * (bound + 1))
put("outside_json_fuzz", "maps_past_the_bound", '{"a":' * (bound + 1) + "1" + "}" * (bound + 1))
put("outside_json_fuzz", "hundred_thousand_deep", "[" * 100000 + "]" * 100000)
put("outside_json_fuzz", "truncated", "[" * bound + "]" * (bound - 1))
put("outside_json_fuzz", "brackets_in_a_text", json.dumps("[" * 100000))
put("outside_json_fuzz", "not_json", "<html><body>Bad Gateway</body></html>")
put("outside_json_fuzz", "ordinary", json.dumps({"OrderId": 5001, "items": [{"name": "Tea", "qty": 2}]}))
